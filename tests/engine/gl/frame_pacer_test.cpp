#include "engine/gl/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, WaitsOutTheRestOfEachFrame) {
  FramePacer pacer;
  Clock::time_point t{};
  EXPECT_EQ(pacer.Next(50, t), Clock::duration::zero());  // 20 ms frames
  EXPECT_EQ(pacer.Next(50, t + 5ms), 15ms);
  // The schedule moves on by whole frames: the third frame may start 40 ms after the first.
  EXPECT_EQ(pacer.Next(50, t + 25ms), 15ms);
}

TEST(FramePacer, UnsetTargetMeansSixtyAndALateFrameDoesNotMakeOthersHurry) {
  FramePacer pacer;
  Clock::time_point t{};
  pacer.Next(-1, t);
  auto wait = pacer.Next(-1, t);
  EXPECT_NEAR(std::chrono::duration<double>(wait).count(), 1.0 / 60.0, 1e-6);
  // Half a second late: start afresh rather than run a burst of unpaced frames.
  EXPECT_EQ(pacer.Next(-1, t + 500ms), Clock::duration::zero());
  EXPECT_GT(pacer.Next(-1, t + 501ms), 10ms);
}

}  // namespace
}  // namespace engine::gl
