/*
 * Checks the sources WallClock can read from: the system clock, a fixed value moved by hand, and
 * the world's simulated real time. A bounded offset is added on top.
 */
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "tests/support/test_world.h"

namespace engine {
namespace {

class WallClockTest : public testing::WorldTest {
 protected:
  WallClock& clock() { return world().Subsystem<WallClock>(); }
};

TEST_F(WallClockTest, SystemClockByDefaultInWholeSecondsSince1970) {
  const auto sys = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  // The two readings are taken at different moments and cut to whole seconds, hence the margin.
  EXPECT_NEAR(static_cast<double>(clock().NowSeconds()), static_cast<double>(sys), 2.0);
  EXPECT_EQ(&WallClock::Current(), &clock());
}

TEST_F(WallClockTest, FixedReadingsStandStillAndCutTheFraction) {
  clock().Set(1000.75);
  Step(60);
  EXPECT_EQ(clock().NowSeconds(), 1000);
  // The fraction is kept inside and cut only on reading: 1000.75 + 0.5 = 1001.25 reads as 1001.
  clock().Advance(0.5);
  EXPECT_EQ(clock().NowSeconds(), 1001);
}

TEST_F(WallClockTest, FollowingRealTimeMovesWithSimulatedFrames) {
  clock().FollowWorldRealTime(5000);
  Step(90);  // 1.5 s of real time at 1/60 s a frame
  EXPECT_NEAR(clock().Now(), 5001.5, 1e-6);
  EXPECT_EQ(clock().NowSeconds(), 5001);
}

TEST_F(WallClockTest, TheOffsetIsAddedAndBounded) {
  clock().Set(100);
  clock().SetOffset(600);
  EXPECT_EQ(clock().NowSeconds(), 700);
  clock().SetOffset(-1e12);
  EXPECT_DOUBLE_EQ(clock().offset(), -WallClock::kMaxOffsetSeconds);
  // NaN compares false with both bounds, so it needs its own rule and becomes zero.
  clock().SetOffset(std::nan(""));
  EXPECT_DOUBLE_EQ(clock().offset(), 0.0);
}

}  // namespace
}  // namespace engine
