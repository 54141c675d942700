#include "app/frame_timings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "app/run_summary.h"

namespace frostpick {
namespace {

// Against the exact quantiles of the kept list the run summary used to sort: within 1 %, for timing
// shapes a run has (steady, long-tailed, two humps), and in memory that does not grow with the count.
TEST(FrameTimingsTest, MedianAndP99AreWithinOnePercentOfTheExactOnes) {
  std::mt19937 random(7);
  std::lognormal_distribution<double> tail(std::log(900.0), 0.6);
  std::normal_distribution<double> steady(16'600.0, 40.0);
  std::uniform_real_distribution<double> humps(0, 1);
  for (int shape = 0; shape < 3; ++shape) {
    FrameTimings timings;
    std::vector<double> all;
    for (int i = 0; i < 200'000; ++i) {
      const double us = shape == 0 ? steady(random) : shape == 1 ? tail(random) : (humps(random) < 0.9 ? 12.0 : 30'000.0);
      timings.Add(us);
      all.push_back(us);
    }
    for (double p : {0.5, 0.99}) {
      const double exact = Percentile(all, p);
      EXPECT_NEAR(timings.Quantile(p), exact, exact * 0.01) << "shape " << shape << " p " << p;
    }
  }
  static_assert(sizeof(FrameTimings) < 16 * 1024, "fixed and small, whatever the run's length");
}

TEST(FrameTimingsTest, EdgesReadExactly) {
  FrameTimings timings;
  EXPECT_EQ(timings.Quantile(0.5), 0);
  timings.Add(42.5);
  EXPECT_EQ(timings.Quantile(0.5), 42.5);
  EXPECT_EQ(timings.Quantile(0.99), 42.5);
  timings.Add(5e9);  // beyond the bins: kept as the largest all the same
  timings.Add(std::nan(""));
  EXPECT_EQ(timings.count(), 2u);
  EXPECT_EQ(timings.Quantile(1.0), 5e9);
  EXPECT_EQ(timings.max(), 5e9);
}

// A hitch is a frame a 60 Hz display has to show twice: longer than 1/60 s, not merely as long.
TEST(FrameTimingsTest, CountsFramesLongerThanASixtiethAsHitches) {
  FrameTimings timings;
  for (double us : {100.0, FrameTimings::kHitchMicroseconds, FrameTimings::kHitchMicroseconds + 1, 40000.0, 3.0})
    timings.Add(us);
  EXPECT_EQ(timings.hitches(), 2u);
  EXPECT_EQ(timings.max(), 40000.0);
}

}  // namespace
}  // namespace frostpick
