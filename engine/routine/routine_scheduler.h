#pragma once
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

// Where a scheduler reads its world's clocks: the world's own counters, read at the moment a routine
// waits and again when its wait is checked.
struct RoutineClock {
  const int& frameCount;
  const double& time;                  // game seconds
  const double& realtimeSinceStartup;  // real seconds
};

// The started routines of one world. The world calls Resume in the frame phases routines wait for
// (NextFrame after Update, FixedUpdate in each fixed step, EndOfFrame) and Compact at the end of the
// frame. Owners are keys chosen by the caller (the world passes its behaviours' object ids), so
// routines know nothing of the scene graph.
class RoutineScheduler {
 public:
  // Told what a routine or a WaitUntil predicate threw, and where ("a routine", "WaitUntil"). The
  // routine that threw is stopped; a predicate that threw counts as not ready.
  using ErrorSink = void (*)(std::exception_ptr error, const char* where);

  RoutineScheduler(RoutineClock clock, ErrorSink report);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. An empty routine is not started.
  RoutineHandle Start(uint64_t owner, Routine routine);
  // Stopped routines stop at once and are destroyed in the next Compact.
  void Stop(uint64_t owner, RoutineHandle handle);
  void StopAll(uint64_t owner);
  void StopEverything();
  // Destroys every routine frame now, stopped or not.
  void Clear();
  // Resumes every routine whose innermost wait is over in `phase`.
  void Resume(WaitKind phase);
  // Destroys the routines stopped since the last call.
  void Compact();

  // The clock of the scheduler whose routine is running now; the awaitables read it. Zeros outside.
  static const RoutineClock& RunningClock();

 private:
  struct Entry {
    uint64_t id;
    uint64_t owner;
    Routine::Handle root;
    bool stopped = false;
  };

  void Advance(Entry& entry);
  bool Ready(const WaitState& w, WaitKind phase) const;

  RoutineClock clock_;
  ErrorSink report_;
  std::vector<Entry> entries_;
  bool dirty_ = false;
  uint64_t nextId_ = 1;
};

}  // namespace engine
