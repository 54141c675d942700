#pragma once
#include "engine/core/event.h"

namespace frostpick::Helpers {

// Time accumulated by its owner's ticks, held between 0 and `Interval()`. Nothing runs by itself: the
// owner feeds it frame times (scaled or real, as the owner needs) and hears the events.
//
// Time beyond the interval is dropped: a completing tick does not carry its overshoot into the next
// cycle, so with `autoreset` every cycle lasts at least the interval. Setting the interval does not
// clamp the current time.
class Timer {
 public:
  explicit Timer(float interval, bool autoreset = false) : interval_(interval), autoreset_(autoreset) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // The new current time, whenever it changes.
  engine::Event<float> OnUpdate;
  // The current time reached the interval.
  engine::Event<> OnComplete;
  // A reset brought the current time back to 0 from above it.
  engine::Event<> OnReset;

  float Interval() const { return interval_; }
  void SetInterval(float interval) { interval_ = interval; }
  float CurrentTime() const { return currentTime_; }

  // Adds `dt` seconds (negative lowers the time, never below 0). Raises nothing when the time is
  // unchanged; else OnUpdate, then on reaching the interval OnComplete and, with autoreset, Reset().
  Timer& Tick(float dt);
  // Back to 0: OnUpdate(0) then OnReset, or nothing when already at 0.
  Timer& Reset();

 private:
  float currentTime_ = 0;
  float interval_;
  bool autoreset_;
};

}  // namespace frostpick::Helpers
