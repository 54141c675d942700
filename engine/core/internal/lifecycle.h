#pragma once
#include <span>

namespace engine {

class GameObject;
class Component;

// The activation rules of the engine in one place: who wakes, enables, disables and is destroyed when.
class Lifecycle {
 public:
  // Subtrees whose roots just became active in the hierarchy: flags first, then Awake/OnEnable per
  // component sorted by execution order, then creation order. Once warm (the same depth of nested
  // activations and subtrees no larger than before) activating and deactivating allocate nothing.
  static void Activate(std::span<GameObject* const> roots);
  // The subtree just stopped being active in the hierarchy: OnDisable, routines stopped.
  static void Deactivate(GameObject& root);
  // OnDisable (where enabled), then OnDestroy for every woken component of the subtree; unscheduled.
  static void Teardown(GameObject& root);
  static void WakeAndEnable(Component& c);
  static void Enable(Component& c);
  static void Disable(Component& c);
  static void Teardown(Component& c);
};

}  // namespace engine
