/*
 * Sorts frame times into logarithmic bins and reads quantiles back by walking the counts.
 */
#include "app/frame_timings.h"

#include <algorithm>
#include <cmath>

namespace frostpick {
namespace {

const double kLogRatio = std::log(FrameTimings::kBinRatio);

}  // namespace

void FrameTimings::Add(double microseconds) {
  if (!(microseconds >= 0)) return;  // NaN or negative: a clock fault, not a frame
  const double clamped = std::clamp(microseconds, kLowest, kHighest);
  // 1000 µs gives ln(10000) / ln(1.02), about 465.1, so bin 465. The min keeps rounding at the top
  // inside the array.
  const int bin = std::min(kBins - 1, static_cast<int>(std::log(clamped / kLowest) / kLogRatio));
  ++bins_[static_cast<size_t>(bin)];
  min_ = count_ == 0 ? microseconds : std::min(min_, microseconds);
  max_ = count_ == 0 ? microseconds : std::max(max_, microseconds);
  if (microseconds > kHitchMicroseconds) ++hitches_;
  ++count_;
}

double FrameTimings::Quantile(double p) const {
  if (count_ == 0) return 0;
  // Ranks count from 0 and round to the nearest: p = 0.5 of 4 values gives rank 2.
  const uint64_t rank = std::min(count_ - 1, static_cast<uint64_t>(p * static_cast<double>(count_ - 1) + 0.5));
  if (rank == 0) return min_;
  if (rank == count_ - 1) return max_;
  uint64_t seen = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    seen += bins_[static_cast<size_t>(bin)];
    if (seen > rank) {
      const double middle = kLowest * std::exp((bin + 0.5) * kLogRatio);
      // A bin's middle can lie outside the values seen; with equal times this returns exactly that
      // time.
      return std::clamp(middle, min_, max_);
    }
  }
  return max_;
}

}  // namespace frostpick
