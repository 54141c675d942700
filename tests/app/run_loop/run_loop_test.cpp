#include "app/run_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/quit_signals.h"
#include "engine/core/scene_manager.h"

#include "engine/core/mono_behaviour.h"
#include "tests/support/test_world.h"

// Bytes taken from the heap by this test program, to see that a long run's loop keeps no list per frame.
std::atomic<uint64_t> heapBytes{0};

// g++ sees these replacements next to their callers and takes free() for a mismatch with new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  heapBytes += size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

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
                          "\"saves\"", "\"frame_us_median\"", "\"frame_us_p99\"", "\"frame_us_max\"",
                          "\"hitches\""}) {
    const size_t found = line.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in " << line;
    at = found;
  }
}


// The frame list grew by a double per frame (and was reserved from --frames: a limit of a billion frames
// asked for 8 GB at once). Frame statistics now take fixed memory.
TEST_F(RunLoopTest, ALongRunKeepsItsFrameStatisticsInFixedMemory) {
  RunLoop huge(world(), options, {.frames = kMaxFrames}, host);
  // No limit the loop could size anything by: the run ends when the host says so.
  class StopsAfter final : public FrameHost {
   public:
    bool StopRequested() const override { return shown >= 150'000; }
    bool EndFrame(bool) override {
      ++shown;
      return true;
    }
    int shown = 0;
  } quiet;
  RunLoop run(world(), options, {}, quiet);
  for (int i = 0; i < 1000; ++i) run.Step();
  const uint64_t before = heapBytes;
  while (run.Step()) {
  }
  EXPECT_LT(heapBytes - before, 64u * 1024) << "bytes taken from the heap by 149,000 frames";
  EXPECT_EQ(run.timings().count(), 150'000u);
}

// A quit signal is a normal quit between frames; the quit save follows in Finish, exit code 0.
TEST_F(RunLoopTest, AQuitSignalEndsTheRunBetweenFramesAsANormalQuit) {
  auto* quitter = Create("quitter").AddComponent<QuitsInItsThirdFrame>();
  QuitSignals::Install();
  RunLoop loop(world(), options, {.frames = 100}, host);
  EXPECT_TRUE(loop.Step());
  std::raise(SIGTERM);
  EXPECT_FALSE(loop.Step());
  EXPECT_EQ(loop.frames(), 1);
  RunSummary summary;
  loop.Finish(summary, 1);
  EXPECT_EQ(quitter->quits, 1);
  EXPECT_EQ(loop.exitCode(), 0);
  QuitSignals::Reset();
}

// A scene that can't be loaded (or that its own code finds broken) ends the run with exit code 1 and a
// message naming it, instead of playing an empty world.
TEST_F(RunLoopTest, ASceneThatFailsToLoadEndsTheRunWithExitCodeOne) {
  RunLoop loop(world(), options, {.frames = 100}, host);
  EXPECT_TRUE(loop.Step());
  world().scenes().LoadScene("NoSuchScene");
  EXPECT_FALSE(loop.Step());
  EXPECT_EQ(loop.exitCode(), 1);
  EXPECT_NE(loop.fatalMessage().find("'NoSuchScene'"), std::string::npos) << loop.fatalMessage();
  EXPECT_NE(loop.fatalMessage().find("no scene of that name is known"), std::string::npos) << loop.fatalMessage();
}

}  // namespace
}  // namespace frostpick
