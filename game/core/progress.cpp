/*
 * Moves a clamped value and raises its events after both fields are stored, so handlers read the
 * new state.
 */
#include "game/core/progress.h"

#include <algorithm>

namespace frostpick::Helpers {

Progress& Progress::Reset() {
  prevValue_ = current_;
  current_ = 0;
  OnReset.Invoke();
  OnUpdate.Invoke(0.0f);
  return *this;
}

Progress& Progress::Increment(float delta) {
  SetNewValue(current_ + delta);
  return *this;
}

Progress& Progress::Decrement(float delta) {
  SetNewValue(current_ - delta);
  return *this;
}

void Progress::SetNewValue(float val) {
  prevValue_ = current_;
  current_ = std::clamp(val, 0.0f, 1.0f);
  if (prevValue_ != current_) OnUpdate.Invoke(current_);
  // From 0.9, adding 0.25 clamps to 1 and fires OnUpdate, then OnComplete; a further increment
  // fires neither.
  if (prevValue_ < 1.0f && current_ == 1.0f) OnComplete.Invoke();
}

}  // namespace frostpick::Helpers
