#pragma once
#include <type_traits>

namespace engine {

class MonoBehaviour;
class Collider;

// Which per-frame steps and trigger messages a behaviour type overrides; the world only lists a
// behaviour for the steps it has, so an empty Update costs nothing, and physics sends no trigger
// message to an object none of whose behaviours hears it.
enum HookBits : unsigned {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookTriggerEnter = 1u << 3,
  kHookTriggerStay = 1u << 4,
  kHookTriggerExit = 1u << 5,
  kHookMonoBehaviour = 1u << 6,  // set at attach time from the component's type
};
inline constexpr unsigned kScheduledHooks = kHookFixedUpdate | kHookUpdate | kHookLateUpdate;
inline constexpr unsigned kTriggerHooks = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit;

template <class T>
constexpr unsigned HookMaskOf() {
  if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
    unsigned mask = 0;
    // &T::Update names MonoBehaviour::Update (type void (MonoBehaviour::*)()) unless T overrides it.
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>) mask |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>) mask |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>) mask |= kHookLateUpdate;
    using TriggerMessage = void (MonoBehaviour::*)(Collider&);
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerMessage>) mask |= kHookTriggerEnter;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerMessage>) mask |= kHookTriggerStay;
    if (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerMessage>) mask |= kHookTriggerExit;
    return mask;
  } else {
    return 0;
  }
}

// A type sets `static constexpr int kExecutionOrder` to run before (lower) or after (higher) others.
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) return T::kExecutionOrder;
  else return 0;
}

}  // namespace engine
