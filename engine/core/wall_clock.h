#pragma once
#include <cstdint>

#include "engine/core/world.h"

namespace engine {

// The calendar clock: seconds since 1970-01-01 00:00 UTC. Game and real time (TimeState) say how long
// the game has run; this says what time it is, for stamps that must mean something after a restart
// (how long a saved game lay untouched). Read it here, never from std::time, so that tests and
// fixed-frame runs decide what it shows.
//
// One per world (world.Subsystem<WallClock>(), or WallClock::Current() for the current world). Its
// source, one at a time:
// - the system clock (the default);
// - the world's real time from a start reading on (FollowWorldRealTime): a fixed-frame run, whose real
//   time is simulated at 1/60 s a frame, moves the calendar on at the same pace;
// - a fixed reading that stands still until it is set again (Set, Advance): tests.
// A developer offset (SetOffset) is added to whatever the source reads, to play a restart "later" or
// with the device clock set wrong.
class WallClock final : public WorldSubsystem {
 public:
  // The largest offset SetOffset takes either way: ten years.
  static constexpr double kMaxOffsetSeconds = 10.0 * 366 * 24 * 3600;

  explicit WallClock(World& world) : world_(world) {}

  // The current world's clock. Transient: don't keep it past its world.
  static WallClock& Current() { return World::Current().Subsystem<WallClock>(); }

  // Seconds since 1970-01-01 00:00 UTC, offset included.
  double Now() const;
  // Now() in whole seconds, the fraction cut off (toward the past).
  int64_t NowSeconds() const;

  void UseSystemClock();
  // From now on: `startSeconds` plus the world's real time since this call.
  void FollowWorldRealTime(double startSeconds);
  // The same, starting at the system clock's present reading.
  void FollowWorldRealTime();
  // Reads `seconds` until set or advanced again.
  void Set(double seconds);
  // Moves a fixed reading on; for the other sources it moves the offset instead.
  void Advance(double seconds);

  // Added to every reading; clamped to ±kMaxOffsetSeconds.
  void SetOffset(double seconds);
  double offset() const { return offset_; }

 private:
  enum class Source { System, WorldRealTime, Fixed };
  static double SystemNow();

  World& world_;
  Source source_ = Source::System;
  double start_ = 0;         // WorldRealTime: the reading at `startRealTime_`; Fixed: the reading
  double startRealTime_ = 0;
  double offset_ = 0;
};

}  // namespace engine
