#include "app/run_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

// Records what the loop asks of it; can fail the frame or ask the run to stop.
class RecordingHost final : public FrameHost {
 public:
  std::vector<std::string> calls;
  bool failEndFrame = false;
  int stopAfterFrames = -1;
  int framesShown = 0;

  void BeginFrame() override { calls.push_back("begin"); }
  bool StopRequested() const override { return stopAfterFrames >= 0 && framesShown >= stopAfterFrames; }
  bool EndFrame(bool last) override {
    ++framesShown;
    calls.push_back(last ? "end last" : "end");
    return !failEndFrame;
  }
  void WaitForNextFrame() override { calls.push_back("wait"); }
};

class QuitsInItsThirdFrame final : public engine::MonoBehaviour {
 public:
  int quits = 0;
  void Update() override {
    if (++frames_ == 3) engine::World::Current().RequestQuit();
  }
  void OnApplicationQuit() override { ++quits; }

 private:
  int frames_ = 0;
};

class RunLoopTest : public engine::testing::WorldTest {
 protected:
  Options options;
  RecordingHost host;
};

// The way a platform's own per-frame callback drives the run: one Step() per call, never blocking.
TEST_F(RunLoopTest, SteppedFromOutsideRunsOneFrameAPerCallUpToTheLimit) {
  RunLoop loop(world(), options, {.frames = 3}, host);
  EXPECT_TRUE(loop.Step());
  EXPECT_TRUE(loop.Step());
  EXPECT_FALSE(loop.Step());
  EXPECT_FALSE(loop.Step());  // over: no frame more
  EXPECT_EQ(loop.frames(), 3);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end last"}));
  EXPECT_EQ(loop.exitCode(), 0);
}

TEST_F(RunLoopTest, RunWaitsBetweenFramesAndEndsOnAQuitFromInsideAFrame) {
  auto* quitter = Create("quitter").AddComponent<QuitsInItsThirdFrame>();
  RunLoop loop(world(), options, {}, host);
  loop.Run();
  EXPECT_EQ(loop.frames(), 3);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "end", "wait", "begin", "end", "wait", "begin", "end last"}));
  RunSummary summary;
  loop.Finish(summary, 7);
  EXPECT_EQ(quitter->quits, 1);  // the quit of the frame; Finish does not quit twice
}

TEST_F(RunLoopTest, HostStopAndFailureEndTheRunWithItsSummaryInOrder) {
  host.stopAfterFrames = 2;
  host.failEndFrame = true;
  RunLoop loop(world(), options, {.seconds = 100.0}, host);
  loop.Run();
  EXPECT_EQ(loop.frames(), 2);
  EXPECT_EQ(loop.exitCode(), 1);
  RunSummary summary;
  loop.Finish(summary, 7);
  EXPECT_TRUE(world().hasQuit());
  const std::string line = summary.ToJsonLine();
  size_t at = 0;
  for (const char* key : {"\"frames\":2,", "\"game_seconds\"", "\"seed\":7,", "\"ice_mined\"", "\"buildings_total\"",
                          "\"saves\"", "\"frame_us_median\"", "\"frame_us_p99\""}) {
    const size_t found = line.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in " << line;
    at = found;
  }
}

}  // namespace
}  // namespace frostpick
