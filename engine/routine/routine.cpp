/*
 * Turns what a routine awaits into a WaitState on its promise, and tears down chains of nested
 * routines. The await_transform overloads always suspend, so the stored state is what tells when
 * to resume. Awaiting another Routine links parent and child both ways and passes the child's
 * frame to the parent's chain.
 */
#include "engine/routine/routine.h"

#include "engine/routine/routine_scheduler.h"

namespace engine {
namespace {

WaitState Wait(WaitKind kind, double until = 0) {
  WaitState w;
  w.kind = kind;
  w.until = until;
  w.suspendedFrame = RoutineScheduler::RunningClock().frameCount;
  return w;
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait(WaitKind::NextFrame);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  // An absolute deadline: waiting 2.5 seconds at game time 10 stores 12.5.
  wait = Wait(WaitKind::GameSeconds, RoutineScheduler::RunningClock().time + w.seconds);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait(WaitKind::RealSeconds, RoutineScheduler::RunningClock().realtimeSinceStartup + w.seconds);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = Wait(WaitKind::EndOfFrame);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
  wait = Wait(WaitKind::FixedUpdate);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait(WaitKind::Until);
  wait.predicate = std::move(w.predicate);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = Wait(WaitKind::Until);
  // Stored negated, so WaitWhile shares the Until kind.
  wait.predicate = [p = std::move(w.predicate)] { return !p(); };
  return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine child) {
  wait = Wait(WaitKind::Child);
  // Release takes the handle out of the parameter, whose destructor would otherwise destroy the
  // child's frame.
  Handle h = child.Release();
  if (h) {
    h.promise().parent = Handle::from_promise(*this);
    this->child = h;
  }
  return {};
}

void Routine::Reset() {
  if (handle_) DestroyRoutineChain(std::exchange(handle_, {}));
}

void DestroyRoutineChain(Routine::Handle root) {
  if (!root) return;
  Routine::Handle child = root.promise().child;
  // Unlinked first, then destroyed innermost first: if A awaits B and B awaits C, the order is C,
  // B, A.
  root.promise().child = {};
  DestroyRoutineChain(child);
  root.destroy();
}

}  // namespace engine
