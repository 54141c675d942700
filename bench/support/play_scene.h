#pragma once
// The play scene (content/scenes/Game.json) loaded into a world of its own, as the game starts it,
// with the preferences in memory; and timing of frames one by one, for medians and tails.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace bench {

std::unique_ptr<engine::World> LoadPlayScene();

// Collects per-frame times (µs) into kept storage.
class FrameTimes {
 public:
  explicit FrameTimes(size_t frames) { us_.reserve(frames); }
  template <class F>
  void Time(F&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    us_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  double Percentile(double p) {
    if (us_.empty()) return 0;
    std::vector<double> sorted = us_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
  }
  double Total() const {
    double t = 0;
    for (double u : us_) t += u;
    return t;
  }
  size_t count() const { return us_.size(); }

 private:
  std::vector<double> us_;
};

}  // namespace bench
