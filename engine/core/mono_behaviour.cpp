/*
 * Hands a behaviour's routines and named delayed calls to the current World, passing the behaviour
 * as their owner. Only the operations that SendMessage looks up are stored here. Most calls need a
 * current world; the destructor and StopAllCoroutines check for one and otherwise do nothing.
 */
#include "engine/core/mono_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
  if (World::HasCurrent()) World::Current().Unschedule(*this);
}

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
  return World::Current().StartRoutine(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(RoutineHandle handle) { World::Current().StopRoutine(*this, handle); }

void MonoBehaviour::StopAllCoroutines() {
  if (World::HasCurrent()) World::Current().StopRoutines(*this);
}

void MonoBehaviour::Invoke(std::string name, double delaySeconds, std::function<void()> fn) {
  // The period of 0 makes this a single call.
  World::Current().AddInvoke(*this, std::move(name), delaySeconds, 0, std::move(fn));
}

void MonoBehaviour::InvokeRepeating(std::string name, double delaySeconds, double periodSeconds,
                                    std::function<void()> fn) {
  World::Current().AddInvoke(*this, std::move(name), delaySeconds, periodSeconds, std::move(fn));
}

void MonoBehaviour::CancelInvoke(std::string_view name) { World::Current().CancelInvokes(*this, name, false); }
// The final true selects all of this behaviour's calls, whatever their name; the overload above
// passes false to match by name.
void MonoBehaviour::CancelInvoke() { World::Current().CancelInvokes(*this, {}, true); }
bool MonoBehaviour::IsInvoking(std::string_view name) const { return World::Current().HasInvoke(*this, name, false); }
bool MonoBehaviour::IsInvoking() const { return World::Current().HasInvoke(*this, {}, true); }

void MonoBehaviour::RegisterOperation(std::string name, std::function<void()> fn) {
  // Registering a name again replaces its function in place, so names stay unique and SendMessage
  // can stop at the first match.
  for (auto& [n, f] : operations_)
    if (n == name) {
      f = std::move(fn);
      return;
    }
  operations_.emplace_back(std::move(name), std::move(fn));
}

bool MonoBehaviour::SendMessage(std::string_view operation) {
  for (auto& [n, f] : operations_)
    if (n == operation) {
      World::Guard("SendMessage", f);
      // True says only that the name was found, not how the operation went.
      return true;
    }
  return false;
}

}  // namespace engine
