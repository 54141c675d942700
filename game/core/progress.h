#pragma once
#include "engine/core/event.h"

namespace frostpick::Helpers {

// A completion counter in [0, 1] with update, completion and reset events.
//
// Every change clamps into [0, 1]; only the constructor takes its value as given (a Progress made with
// 1.5 reports 1.5, and is not Complete, until its first change). OnUpdate fires with the new value on
// every real change and on every Reset; OnComplete when the value reaches exactly 1 from below.
class Progress {
 public:
  explicit Progress(float initial = 0) : current_(initial) {}

  engine::Event<> OnComplete;
  engine::Event<float> OnUpdate;
  engine::Event<> OnReset;

  float Current() const { return current_; }
  float Prev() const { return prevValue_; }
  bool Complete() const { return current_ == 1.0f; }

  // Back to 0; fires OnReset, then OnUpdate with 0 (also when it already was 0).
  Progress& Reset();
  Progress& Increment(float delta);
  Progress& Decrement(float delta);
  void SetNewValue(float val);

 private:
  float current_;
  float prevValue_ = 0;
};

}  // namespace frostpick::Helpers
