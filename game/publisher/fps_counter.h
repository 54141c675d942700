#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "game/core/timer.h"

namespace frostpick {

// Measures the frame rate on real (unscaled) frame time: a moving average over the last five frames,
// and once per `measureInterval` that average appended to `measures`, a list shared by every counter of
// the running world (it survives scene changes). The first `skipFirstMeasures` intervals are warm-up and
// not recorded. The level-finished event carries Average() and Percentile(0.01/0.05) in whole frames
// per second.
// The p-quantile rule of FPSCounter::Percentile over any list: sorted (into `scratch`, reused), index
// count × p in single precision rounded half to even, clamped to the list. `whenEmpty` for no values.
float PercentileOf(const std::vector<float>& values, float p, float whenEmpty, std::vector<float>& scratch);

class FPSCounter : public engine::MonoBehaviour {
 public:
  float measureInterval = 1;
  int32_t skipFirstMeasures = 2;

  static void Reflect(engine::Fields<FPSCounter>& f);

  void Start() override;
  void Update() override;

  // The mean of the last five frames' rates (the refresh rate until five frames have run).
  float CurrentFiltered() const;
  // The mean of the measures; the screen's refresh rate while there are none.
  static float Average();
  // The p-quantile (p from 0 to 1) of the measures: the sorted measure at count × p, rounded half to
  // even and clamped to the list; the screen's refresh rate while there are none.
  static float Percentile(float p);
  // Warm-up again and no measures, for every counter (the list is shared).
  void Reset();
  // The same without a counter at hand: the measures go now, and every counter begins its warm-up
  // again at its next frame. Called when a level starts, so the level's figures cover that level only.
  static void ResetAll();

  static const std::vector<float>& Measures();

 private:
  void Measure();
  void WarmUpAgain();

  std::unique_ptr<Helpers::Timer> timer_;
  std::array<float, 5> currentAvgArray_{};
  int32_t currentAvgIndex_ = 0;
  int32_t toSkip_ = 0;
  // The ResetAll this counter has seen.
  uint32_t resets_ = 0;
};

}  // namespace frostpick
