/*
 * Drives a test world with chosen frame lengths and checks what the frame loop derives from them:
 * the number of fixed steps and the scaled and unscaled clocks. Other tests cover pause and quit
 * messages and the bounds and repeatability of Random. Time scale and random seed are set through
 * static calls, so the tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class FrameTest : public testing::WorldTest {};

class FixedCounter : public MonoBehaviour {
 public:
  int count = 0;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++count;
    // Read inside a fixed step, deltaTime must be the step length of 0.02 s, whatever the frame
    // length.
    seenDelta = Time::deltaTime();
  }
};

TEST_F(FrameTest, FixedStepsPerFrameFollowScaledTimeAndCatchUpLimit) {
  struct Case {
    double frameDelta;
    float timeScale;
    int expectedSteps;
  };
  // Steps are whole multiples of 0.02 s of scaled time: 0.1 s at scale 2 is 0.2 s, so 10 steps.
  // The 1.0 s frame is cut to 0.333 s, which holds 16 whole steps.
  const Case cases[] = {
      {0.02, 1, 1}, {0.1, 1, 5}, {0.01, 1, 0}, {0.1, 0, 0}, {0.1, 2, 10}, {1.0, 1, 16},  // 0.333 s at most
  };
  for (const Case& c : cases) {
    // A fresh world per case, so time left unspent by one case cannot add a step to a later one.
    testing::TestWorld local;
    auto* counter = GameObject::Create().AddComponent<FixedCounter>();
    Time::SetTimeScale(c.timeScale);
    local.Step(1, c.frameDelta);
    EXPECT_EQ(counter->count, c.expectedSteps) << "delta " << c.frameDelta << " scale " << c.timeScale;
    if (c.expectedSteps > 0) {
      EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
    }
  }
}

TEST_F(FrameTest, TimeAdvancesScaledAndUnscaled) {
  Time::SetTimeScale(0.5f);
  Step(10, 0.1);
  EXPECT_NEAR(Time::time(), 0.5, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
  EXPECT_EQ(Time::frameCount(), 10);
}

TEST_F(FrameTest, QuitAndPauseReachEveryActiveBehaviour) {
  class Listener : public MonoBehaviour {
   public:
    std::vector<std::string> heard;
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
  };
  auto* l = GameObject::Create().AddComponent<Listener>();
  Application::Pause(true);
  // Pausing while already paused sends nothing, hence a single "pause" below.
  Application::Pause(true);
  Application::Pause(false);
  Application::Quit();
  EXPECT_EQ(l->heard, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(world().hasQuit());
}

TEST_F(FrameTest, RandomRangesKeepTheirBounds) {
  Random::InitState(7);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    float f = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    // The integer range excludes its upper bound, so 2 is the highest draw; the float range may
    // return both ends.
    sawTop |= n == 2;
    EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0001f);
    EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-4f);
  }
  EXPECT_TRUE(sawTop);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(99);
  float first = Random::value();
  Random::InitState(99);
  EXPECT_EQ(Random::value(), first);
}

}  // namespace
}  // namespace engine
