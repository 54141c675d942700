#pragma once
#include <type_traits>

namespace engine {

class MonoBehaviour;

// Which per-frame steps a behaviour type overrides; the world only lists a behaviour for the steps
// it has, so an empty Update costs nothing.
enum HookBits : unsigned {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
};

template <class T>
constexpr unsigned HookMaskOf() {
  if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
    unsigned mask = 0;
    // &T::Update names MonoBehaviour::Update (type void (MonoBehaviour::*)()) unless T overrides it.
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>) mask |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>) mask |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>) mask |= kHookLateUpdate;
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
