#pragma once
// Keeps a window's frames at the application's target frame rate when vsync alone does not (a faster
// monitor, a virtual display without vsync, a target below the refresh rate).
#include <chrono>

namespace engine::gl {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kDefaultFrameRate = 60;

  // The wait before the next frame may start, given the target (<= 0 means the default of 60 fps) and
  // the time now; moves the schedule on. A frame that ran late starts the schedule afresh instead of
  // letting later frames hurry to catch up.
  Clock::duration Next(int targetFrameRate, Clock::time_point now);
  // Sleeps for Next(target, now).
  void Wait(int targetFrameRate);

 private:
  Clock::time_point deadline_{};
  bool started_ = false;
};

}  // namespace engine::gl
