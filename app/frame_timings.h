#pragma once
#include <array>
#include <cstdint>

namespace frostpick {

// Frame times of a run of any length in fixed memory: a histogram of logarithmic bins 2 % wide, from
// 0.1 µs to 10 s. A quantile reads as the middle of its bin, so it is within 1 % of the exact one
// (values outside the range read as the range's end; the smallest and largest are kept exactly).
class FrameTimings {
 public:
  void Add(double microseconds);
  // The value at fraction p (0..1) of the sorted values, as Percentile() picks it; 0 for none.
  double Quantile(double p) const;
  uint64_t count() const { return count_; }
  double max() const { return max_; }
  // Frames that took longer than a 60 Hz display waits between two pictures: a player sees those.
  uint64_t hitches() const { return hitches_; }

  static constexpr double kHitchMicroseconds = 1e6 / 60.0;

  static constexpr double kLowest = 0.1, kHighest = 1e7, kBinRatio = 1.02;
  static constexpr int kBins = 931;  // ln(kHighest / kLowest) / ln(kBinRatio), rounded up

 private:
  std::array<uint64_t, kBins> bins_{};
  uint64_t count_ = 0;
  uint64_t hitches_ = 0;
  double min_ = 0, max_ = 0;
};

}  // namespace frostpick
