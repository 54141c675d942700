#include "game/core/timer.h"

#include <algorithm>

namespace frostpick::Helpers {

Timer& Timer::Tick(float dt) {
  const float old = currentTime_;
  // max before min: an interval below 0 pins the timer at 0 rather than at a negative time.
  currentTime_ = std::max(0.0f, std::min(old + dt, interval_));
  if (currentTime_ == old) return *this;
  OnUpdate(currentTime_);
  if (currentTime_ == interval_) {
    OnComplete();
    if (autoreset_) Reset();
  }
  return *this;
}

Timer& Timer::Reset() {
  if (currentTime_ > 0) {
    currentTime_ = 0;
    OnUpdate(0.0f);
    OnReset();
  }
  return *this;
}

}  // namespace frostpick::Helpers
