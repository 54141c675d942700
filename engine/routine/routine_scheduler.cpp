/*
 * Drives suspended coroutines from a flat list: a routine runs as soon as it is started, and later
 * passes resume those whose innermost wait has ended. Control goes from Resume to Ready, which
 * judges the wait, then to Advance, which runs the routine and the parents of its finished
 * children until one waits again. Stopping or ending a routine only marks its entry, so the list
 * keeps its order while routines run; Compact destroys frames and erases entries afterwards.
 */
#include "engine/routine/routine_scheduler.h"

#include <utility>

namespace engine {
namespace {

const RoutineScheduler* g_running = nullptr;

// Marks `scheduler` as the one whose routine runs, for the awaitables, and restores the outer one.
class RunningScope {
 public:
  explicit RunningScope(const RoutineScheduler* scheduler) : outer_(std::exchange(g_running, scheduler)) {}
  ~RunningScope() { g_running = outer_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  const RoutineScheduler* outer_;
};

}  // namespace

RoutineScheduler::RoutineScheduler(RoutineClock clock, ErrorSink report) : clock_(clock), report_(report) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

const RoutineClock& RoutineScheduler::RunningClock() {
  static const int kNoFrame = 0;
  static const double kNoTime = 0;
  static const RoutineClock kNone{kNoFrame, kNoTime, kNoTime};
  return g_running ? g_running->clock_ : kNone;
}

// Takes the frame over through Release, so destroying it becomes the scheduler's job. The routine
// may already have ended when the handle is returned. Ids count up from 1, leaving 0 to mean that
// nothing was started.
RoutineHandle RoutineScheduler::Start(uint64_t owner, Routine routine) {
  if (!routine) return {};
  Entry e;
  e.id = nextId_++;
  e.owner = owner;
  e.root = routine.Release();
  entries_.push_back(e);
  Advance(entries_.back());
  return {e.id};
}

void RoutineScheduler::Stop(uint64_t owner, RoutineHandle handle) {
  for (Entry& r : entries_)
    if (r.id == handle.id && r.owner == owner && !r.stopped) {
      r.stopped = true;
      dirty_ = true;
    }
}

void RoutineScheduler::StopAll(uint64_t owner) {
  for (Entry& r : entries_)
    if (r.owner == owner && !r.stopped) {
      r.stopped = true;
      dirty_ = true;
    }
}

void RoutineScheduler::StopEverything() {
  for (Entry& r : entries_) r.stopped = true;
}

// Destroys frames immediately, so it must not be called from inside a routine of this scheduler: a
// coroutine may be destroyed only while suspended.
void RoutineScheduler::Clear() {
  for (Entry& r : entries_) DestroyRoutineChain(r.root);
  entries_.clear();
}

bool RoutineScheduler::Ready(const WaitState& w, WaitKind phase) const {
  switch (phase) {
    case WaitKind::FixedUpdate: return w.kind == WaitKind::FixedUpdate;
    case WaitKind::EndOfFrame: return w.kind == WaitKind::EndOfFrame;
    default: break;
  }
  switch (w.kind) {
    // With suspendedFrame 10 and until 2.5, frame 11 at time 2.4 is too early and frame 12 at 2.6
    // is ready.
    case WaitKind::NextFrame: return clock_.frameCount > w.suspendedFrame;
    case WaitKind::GameSeconds: return clock_.frameCount > w.suspendedFrame && clock_.time >= w.until;
    case WaitKind::RealSeconds:
      return clock_.frameCount > w.suspendedFrame && clock_.realtimeSinceStartup >= w.until;
    case WaitKind::Until:
      try {
        return w.predicate && w.predicate();
      } catch (...) {
        report_(std::current_exception(), "WaitUntil");
        return false;
      }
    default: return false;
  }
}

void RoutineScheduler::Resume(WaitKind phase) {
  // The count is fixed first: routines started during the pass are appended and have already run
  // to their first wait.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].stopped) continue;
    Routine::Handle leaf = entries_[i].root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (Ready(leaf.promise().wait, phase)) Advance(entries_[i]);
  }
}

void RoutineScheduler::Advance(Entry& entryRef) {
  RunningScope running(this);
  // The entry is found again by id after each resume: a routine may start others, which grows the list.
  const uint64_t id = entryRef.id;
  auto find = [&]() -> Entry* {
    for (size_t i = entries_.size(); i-- > 0;)
      if (entries_[i].id == id) return &entries_[i];
    return nullptr;
  };
  Routine::Handle h = entryRef.root;
  while (h.promise().child) h = h.promise().child;
  for (;;) {
    h.promise().wait = {};
    h.resume();
    Entry* entry = find();
    if (!entry || entry->stopped) return;
    if (h.promise().error) {
      // An exception from a child stops the whole chain; it is not rethrown in the parent.
      report_(h.promise().error, "a routine");
      entry->stopped = true;
      dirty_ = true;
      return;
    }
    if (h.done()) {
      Routine::Handle parent = h.promise().parent;
      if (!parent) {
        entry->stopped = true;
        dirty_ = true;
        return;
      }
      // Unlinked before the destroy, so that no later walk down the chain reaches a dead frame.
      // The parent then continues in the same pass.
      parent.promise().child = {};
      h.destroy();
      h = parent;
      continue;
    }
    // A newly awaited child still rests at its initial suspend, so it is started now, not in a
    // later pass.
    if (h.promise().child) {
      h = h.promise().child;
      continue;
    }
    return;
  }
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  for (Entry& r : entries_)
    if (r.stopped && r.root) {
      DestroyRoutineChain(r.root);
      r.root = {};
    }
  std::erase_if(entries_, [](const Entry& r) { return r.stopped; });
  dirty_ = false;
}

}  // namespace engine
