/*
 * Computes the calendar time from one of three sources and adds the offset last, so switching the
 * source leaves the offset in force.
 */
#include "engine/core/wall_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

double WallClock::SystemNow() {
  using namespace std::chrono;
  // system_clock counts from 1970-01-01 00:00 UTC (guaranteed since C++20).
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double WallClock::Now() const {
  double reading = 0;
  switch (source_) {
    case Source::System:
      reading = SystemNow();
      break;
    case Source::WorldRealTime:
      // Started at 1000 when real time stood at 5, the clock reads 1003 once real time reaches 8.
      reading = start_ + (world_.time().realtimeSinceStartup - startRealTime_);
      break;
    case Source::Fixed:
      reading = start_;
      break;
  }
  return reading + offset_;
}

// floor also rounds negative readings toward the past: -0.5 gives -1, where a bare cast would give
// 0.
int64_t WallClock::NowSeconds() const { return static_cast<int64_t>(std::floor(Now())); }

void WallClock::UseSystemClock() { source_ = Source::System; }

void WallClock::FollowWorldRealTime(double startSeconds) {
  source_ = Source::WorldRealTime;
  start_ = startSeconds;
  startRealTime_ = world_.time().realtimeSinceStartup;
}

void WallClock::FollowWorldRealTime() { FollowWorldRealTime(SystemNow()); }

void WallClock::Set(double seconds) {
  source_ = Source::Fixed;
  start_ = seconds;
}

void WallClock::Advance(double seconds) {
  if (source_ == Source::Fixed) start_ += seconds;
  else SetOffset(offset_ + seconds);
}

void WallClock::SetOffset(double seconds) {
  // clamp would let a NaN through and spoil later readings, so anything not finite resets the
  // offset to 0.
  if (!std::isfinite(seconds)) seconds = 0;
  offset_ = std::clamp(seconds, -kMaxOffsetSeconds, kMaxOffsetSeconds);
}

}  // namespace engine
