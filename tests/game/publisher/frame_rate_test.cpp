// Contents: FPSCounter before any measure, the warm-up intervals, the moving average, Reset · the
// percentile index rule as a table · FPSDisplay's replace, expiry and text, and the overlay's lines.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "game/publisher/fps_counter.h"
#include "game/publisher/fps_display.h"
#include "game/publisher/frame_rate_overlay.h"
#include "game/publisher/level_finished_figures.h"
#include "tests/game/publisher/publisher_fixture.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using Helpers::FPSDisplay;

// Drives the counter with frames of a chosen length, so every expected rate is known: frames of
// 1/30 s must read 30. The measures are read through static calls on FPSCounter, which work with
// or without a counter in the world.
class FrameRateTest : public Publisher::testing::PublisherTest {
 protected:
  FPSCounter* NewCounter() {
    auto* c = Create("fps").AddComponent<FPSCounter>();
    Step(1, 1.0 / 30);  // starts; this frame's sample already goes in
    return c;
  }
};

TEST_F(FrameRateTest, TheRefreshRateStandsInUntilTheThirdIntervalRecordsTheFirstMeasure) {
  // 75 differs from the 60 that the overlay test gets without setting a rate, so reading 75 shows
  // that the value comes from the world.
  world().refreshRate = 75;
  FPSCounter* counter = NewCounter();
  EXPECT_FLOAT_EQ(FPSCounter::Average(), 75.0f);
  EXPECT_FLOAT_EQ(FPSCounter::Percentile(0.05f), 75.0f);
  // With the frame from NewCounter this makes about 2.93 s, just short of the third interval's
  // end; the 0.2 s below carries it past.
  tw.StepSeconds(2.9, 1.0 / 30);
  EXPECT_TRUE(FPSCounter::Measures().empty());  // two intervals skipped
  tw.StepSeconds(0.2, 1.0 / 30);
  ASSERT_EQ(FPSCounter::Measures().size(), 1u);
  // With a single measure the average and both percentiles are that same value, given as whole
  // numbers. The last argument, 7, passes through as the currency.
  const auto finished = Publisher::LevelFinishedWithFrameRate("1", "win", 3, 7);
  EXPECT_EQ(finished.fpsAvg, 30);
  EXPECT_EQ(finished.fpsPerc1, 30);
  EXPECT_EQ(finished.fpsPerc5, 30);
  EXPECT_EQ(finished.softCurrency, 7);
  EXPECT_NEAR(FPSCounter::Measures()[0], 30.0f, 0.01f);
  EXPECT_NEAR(counter->CurrentFiltered(), 30.0f, 0.01f);
  // A slower stretch moves the moving average within five frames.
  Step(5, 1.0 / 20);
  // A single 30 left in the average would lift it well outside the 0.01 allowed, so five frames
  // must replace the older samples entirely.
  EXPECT_NEAR(counter->CurrentFiltered(), 20.0f, 0.01f);
  counter->Reset();
  EXPECT_TRUE(FPSCounter::Measures().empty());
  EXPECT_FLOAT_EQ(FPSCounter::Average(), 75.0f);
}

TEST_F(FrameRateTest, RunsOnRealTimeAndAFrameOfNoTimeSpoilsNothing) {
  world().time().timeScale = 0;  // a paused game
  FPSCounter* counter = NewCounter();
  tw.StepSeconds(3.1, 1.0 / 30);
  EXPECT_EQ(FPSCounter::Measures().size(), 1u);
  // The rate of a frame lasting 0 s would be a division by zero; an infinity or NaN let into the
  // average would fail the check below.
  Step(1, 0.0);
  EXPECT_TRUE(std::isfinite(counter->CurrentFiltered()));
}

TEST(FramePercentile, IndexIsCountTimesPRoundedHalfToEvenAndClamped) {
  std::vector<float> values;  // 10 measures, given unsorted: 19, 18, ... 10
  for (int i = 0; i < 10; ++i) values.push_back(19.0f - static_cast<float>(i));
  std::vector<float> scratch;
  struct Case {
    float p;
    float expected;
  };
  // Sorted, the values run from 10 at index 0 to 19 at index 9. For p = 0.15, 10 × 0.15 = 1.5
  // rounds to the even 2 and gives 12; 0.25 gives 2.5, also 2; 0.35 gives 3.5, so 4 and 14. For p
  // = 1 the index 10 is clamped to 9.
  for (Case c : {Case{0, 10}, Case{0.01f, 10}, Case{0.05f, 10}, Case{0.15f, 12}, Case{0.25f, 12}, Case{0.35f, 14},
                 Case{0.5f, 15}, Case{1, 19}})
    EXPECT_FLOAT_EQ(PercentileOf(values, c.p, -1, scratch), c.expected) << "p = " << c.p;
  // An empty list gives the fallback passed as the third argument.
  EXPECT_FLOAT_EQ(PercentileOf({}, 0.5f, 60, scratch), 60.0f);
  EXPECT_FLOAT_EQ(PercentileOf({42}, 1, 60, scratch), 42.0f);
}

TEST_F(FrameRateTest, PublishedValuesAreReplacedByNameAndLastThroughTheirEnd) {
  world().time().timeSinceLevelLoad = 10;
  FPSDisplay::AddOrReplaceValue("speed", 1.5f, 2);
  FPSDisplay::AddOrReplaceValue("state", std::string("PLAYING"), 100);
  world().time().timeSinceLevelLoad = 11;
  // 10 + 2 and 11 + 1 both end at 12. The replaced entry also moves behind "state" in the text.
  FPSDisplay::AddOrReplaceValue("speed", 3, 1);  // same end, new value and stamp
  ASSERT_EQ(FPSDisplay::CustomValues().size(), 2u);
  EXPECT_EQ(FPSDisplay::GetCustomValuesText(), "state: PLAYING\nspeed: 3");
  world().time().timeSinceLevelLoad = 12;
  FPSDisplay::UpdateCustomValues();
  EXPECT_EQ(FPSDisplay::CustomValues().size(), 2u);  // exactly at its end: still shown
  world().time().timeSinceLevelLoad = 12.01;
  FPSDisplay::UpdateCustomValues();
  EXPECT_EQ(FPSDisplay::GetCustomValuesText(), "state: PLAYING");
  EXPECT_EQ(FrameRateOverlayText(), "fps average 60.0, 5 % percentile 60.0\nstate: PLAYING");
  world().time().timeSinceLevelLoad = 200;
  // "state" ended at 10 + 100 = 110. No UpdateCustomValues call comes before this, so building the
  // overlay text must itself leave out expired values.
  EXPECT_EQ(FrameRateOverlayText(), "fps average 60.0, 5 % percentile 60.0");
}

TEST_F(FrameRateTest, TheDisplaySmoothsTheRealFrameTime) {
  auto* display = Create("display").AddComponent<FPSDisplay>();
  // Four seconds of equal frames give the smoothing time to settle within the tolerance.
  Step(200, 0.02);
  EXPECT_NEAR(display->DeltaTime(), 0.02f, 1e-4f);
}

}  // namespace

}  // namespace frostpick
