// The framing of the follow camera: how far it stands back for the screen's shape, how it leans to a
// goal, and that what it plans is what the camera then sees.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "game/world/camera/play_area_framing.h"
#include "tests/game/world/camera/camera_fixture.h"

namespace frostpick {
namespace {

class PlayAreaFramingTest : public camera_testing::CameraWorldTest {
 protected:
  PlayAreaFraming* framing = nullptr;
  void SetUp() override {
    CameraWorldTest::SetUp();
    camera->fieldOfView = 62;
    camera->widthKeptToAspect = 1.7778f;
    avatar->transform().SetPosition({0, 0, 0});
    Follower({0, 11, -7.5f});
    framing = Create("Framing").AddComponent<PlayAreaFraming>();
  }
  engine::Vector3 Viewport(const engine::Vector3& p) const { return camera->WorldToViewportPoint(p); }
};

TEST_F(PlayAreaFramingTest, ANarrowScreenStandsBackToKeepTheWidthAWideOneComesClose) {
  struct Case {
    int w, h;
  };
  float previous = 1e9f;
  for (Case c : {Case{390, 844}, Case{720, 1280}, Case{800, 600}, Case{1280, 720}, Case{2400, 1080}}) {
    engine::Screen::SetSize(c.w, c.h);
    Step(2);
    framing->Snap();
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(camera->widthKeptToAspect, 0) << "the framing widens the view itself";
    EXPECT_LE(follower->zoom, previous) << at << ": wider screens never stand further back";
    previous = follower->zoom;
    EXPECT_GE(follower->zoom, framing->minZoom) << at;
    EXPECT_LE(follower->zoom, framing->maxZoom) << at;
    // At least minHalfWidth either side of the avatar, at its depth, is in view (or the camera stands
    // back as far as it may).
    const engine::Vector3 left = Viewport({-framing->minHalfWidth, 0, 0});
    const engine::Vector3 right = Viewport({framing->minHalfWidth, 0, 0});
    if (follower->zoom < framing->maxZoom) {
      EXPECT_GE(left.x, -1e-3f) << at;
      EXPECT_LE(right.x, 1 + 1e-3f) << at;
    }
    EXPECT_NEAR(Viewport({0, 0, 0}).x, 0.5f, 1e-3f) << at << ": no goal, no lean";
  }
}

TEST_F(PlayAreaFramingTest, AGoalOutOfViewIsLeanedTowardAndThenSeenWithItsSign) {
  engine::Screen::SetSize(1280, 720);
  Step(2);
  const engine::Vector3 goal{-7, 0, 9};
  framing->goal = goal;
  const PlayAreaFraming::Frame plan = framing->Plan(16.0f / 9.0f, {0, 0, 0}, &goal);
  EXPECT_TRUE(plan.goalInside);
  framing->Snap();
  for (const engine::Vector3& p : {goal, goal + engine::Vector3(-framing->goalHalfWidth, framing->goalHeight, 0),
                                   goal + engine::Vector3(framing->goalHalfWidth, framing->goalHeight, 0),
                                   engine::Vector3(0, 0, 0)}) {
    const engine::Vector3 v = Viewport(p);
    EXPECT_GT(v.z, 0);
    EXPECT_GE(v.x, framing->safeMin.x - 1e-3f);
    EXPECT_LE(v.x, framing->safeMax.x + 1e-3f);
    EXPECT_GE(v.y, framing->safeMin.y - 1e-3f);
    EXPECT_LE(v.y, framing->safeMax.y + 1e-3f);
  }
  // Far beyond what any zoom can frame: it says so and leans as far as it may.
  const engine::Vector3 far{0, 0, 200};
  const PlayAreaFraming::Frame beyond = framing->Plan(16.0f / 9.0f, {0, 0, 0}, &far);
  EXPECT_FALSE(beyond.goalInside);
  EXPECT_FLOAT_EQ(beyond.zoom, framing->maxZoom);
  EXPECT_NEAR(glm::length(beyond.lean), framing->maxLean, 1e-3f);
}

TEST_F(PlayAreaFramingTest, TheFramingMovesSmoothlyAndANudgeSwingsBack) {
  engine::Screen::SetSize(1280, 720);
  Step(2);
  framing->Snap();
  const float wide = follower->zoom;
  engine::Screen::SetSize(390, 844);
  Step(5);  // the next plan comes within a few frames
  EXPECT_GT(follower->zoom, wide);
  EXPECT_LT(follower->zoom, framing->Plan(390.0f / 844.0f, {0, 0, 0}, nullptr).zoom) << "eased, not jumped";
  tw.StepSeconds(5);
  const engine::Vector3 rest = follower->RestPosition();
  EXPECT_LT(glm::length(cam().position() - rest), 0.05f);
  follower->Nudge({0, 5, -2.5f});
  Step(6);
  EXPECT_GT(glm::length(cam().position() - rest), 0.05f);
  tw.StepSeconds(5);
  EXPECT_LT(glm::length(cam().position() - rest), 0.05f) << "the spring brings it back";
}

}  // namespace
}  // namespace frostpick
