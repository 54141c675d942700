/*
 * Paces frames against a deadline that advances one period at a time, so a slightly late frame
 * shortens the next wait instead of shifting the whole schedule.
 */
#include "engine/gl/frame_pacer.h"

#include <thread>

namespace engine::gl {

FramePacer::Clock::duration FramePacer::Next(int target, Clock::time_point now) {
  const int fps = target > 0 ? target : kDefaultFrameRate;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  // A frame more than one period late starts a new schedule, so no run of unpaced frames follows a
  // long stall.
  if (!started_ || now > deadline_ + period) {
    started_ = true;
    deadline_ = now + period;
    return Clock::duration::zero();
  }
  // At 50 fps with the deadline at 40 ms, arriving at 35 waits 5 ms and arriving at 45 waits 0;
  // the next deadline is 60 either way.
  Clock::duration wait = deadline_ > now ? deadline_ - now : Clock::duration::zero();
  deadline_ += period;
  return wait;
}

void FramePacer::Wait(int target) {
  Clock::duration wait = Next(target, Clock::now());
  if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace engine::gl
