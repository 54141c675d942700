#pragma once
#include <algorithm>
#include <vector>

#include "game/core/world_state.h"

namespace frostpick::Helpers {

// The running world's enabled and active components of type T, in the order they became so. A type
// enters in its OnEnable and leaves in its OnDisable (which the engine also calls before a destroy), so
// readers that look at every one each frame read a list instead of walking the scene.
template <class T>
struct EnabledList {
  std::vector<T*> items;

  static void Enter(T& t) { WorldState<EnabledList>::Current().items.push_back(&t); }
  // Find, not Current: a world tearing down makes no new state for its last disables.
  static void Leave(T& t) {
    if (EnabledList* list = WorldState<EnabledList>::Find()) std::erase(list->items, &t);
  }
  // Empty without a world or before the first enters.
  static const std::vector<T*>& Items() { return WorldState<EnabledList>::CurrentOrDefault().items; }
};

}  // namespace frostpick::Helpers
