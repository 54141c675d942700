#include "game/publisher/fps_counter.h"

#include <algorithm>
#include <numeric>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "game/core/rounding.h"
#include "game/core/world_state.h"

namespace frostpick {

namespace {

// One world's measures, shared by its counters; another world measures its own frames.
struct MeasureState {
  MeasureState() { measures.reserve(4096); }  // an hour of one-second intervals before the list grows
  std::vector<float> measures;
  uint32_t resets = 0;
  std::vector<float> scratch;  // reused between percentiles: the overlay asks every frame
};

MeasureState& State() { return Helpers::WorldState<MeasureState>::Current(); }
std::vector<float>& SharedMeasures() { return State().measures; }
uint32_t& ResetsSoFar() { return State().resets; }

}  // namespace

void FPSCounter::Reflect(engine::Fields<FPSCounter>& f) {
  f.Field("measureInterval", &FPSCounter::measureInterval).Field("skipFirstMeasures", &FPSCounter::skipFirstMeasures);
}

const std::vector<float>& FPSCounter::Measures() { return SharedMeasures(); }

void FPSCounter::Start() {
  currentAvgArray_.fill(static_cast<float>(engine::Screen::refreshRate()));
  currentAvgIndex_ = 0;
  SharedMeasures();
  toSkip_ = skipFirstMeasures;
  resets_ = ResetsSoFar();
  timer_ = std::make_unique<Helpers::Timer>(measureInterval, true);
  timer_->OnComplete.Add(this, &FPSCounter::Measure);
}

void FPSCounter::Update() {
  if (!timer_) return;
  if (resets_ != ResetsSoFar()) WarmUpAgain();
  const float dt = engine::Time::unscaledDeltaTime();
  timer_->Tick(dt);
  // A frame that took no measurable time has no rate; an infinite sample would spoil the average.
  if (dt <= 0) return;
  currentAvgArray_[static_cast<std::size_t>(currentAvgIndex_)] = 1.0f / dt;
  currentAvgIndex_ = (currentAvgIndex_ + 1) % static_cast<int32_t>(currentAvgArray_.size());
}

void FPSCounter::Measure() {
  // With the default of 2, the first two completed intervals are discarded and the third is
  // recorded.
  if (toSkip_ > 0) {
    --toSkip_;
    return;
  }
  SharedMeasures().push_back(CurrentFiltered());
}

// This is a mean of rates, not frames divided by time: four frames at 100 and one at 10 give 82.
float FPSCounter::CurrentFiltered() const {
  return std::accumulate(currentAvgArray_.begin(), currentAvgArray_.end(), 0.0f) /
         static_cast<float>(currentAvgArray_.size());
}

float FPSCounter::Average() {
  const auto& m = SharedMeasures();
  if (m.empty()) return static_cast<float>(engine::Screen::refreshRate());
  return std::accumulate(m.begin(), m.end(), 0.0f) / static_cast<float>(m.size());
}

float PercentileOf(const std::vector<float>& values, float p, float whenEmpty, std::vector<float>& scratch) {
  if (values.empty()) return whenEmpty;
  scratch.assign(values.begin(), values.end());
  std::sort(scratch.begin(), scratch.end());
  // In single precision, as the figure is defined: 10 × 0.05f is exactly 0.5 there, which goes to 0.
  const float at = static_cast<float>(scratch.size()) * p;
  // 40 values at 0.05 give index 2, the third lowest; 10 values at 1 give 10, which the clamp
  // brings back to 9.
  const int32_t index = std::clamp(Helpers::RoundToInt(at), 0, static_cast<int32_t>(scratch.size()) - 1);
  return scratch[static_cast<std::size_t>(index)];
}

float FPSCounter::Percentile(float p) {
  MeasureState& state = State();
  return PercentileOf(state.measures, p, static_cast<float>(engine::Screen::refreshRate()), state.scratch);
}

void FPSCounter::Reset() {
  WarmUpAgain();
  SharedMeasures().clear();
}

void FPSCounter::WarmUpAgain() {
  toSkip_ = skipFirstMeasures;
  resets_ = ResetsSoFar();
  if (timer_) timer_->Reset();
}

void FPSCounter::ResetAll() {
  SharedMeasures().clear();
  ++ResetsSoFar();  // wraps harmlessly: only inequality is read
}

}  // namespace frostpick

