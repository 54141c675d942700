#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

// Components of type T (an interface too) on active objects of every loaded scene, hierarchy order,
// into `out`, which is cleared first. Objects that are inactive in the hierarchy (parked in a pool, say)
// are skipped; disabled behaviours count, as their objects are active. Keep `out` between calls: once
// its capacity has grown to the largest result, finding allocates nothing.
template <class T>
void FindObjectsOfType(std::vector<T*>& out) {
  out.clear();
  World::Current().scenes().ForEachLoadedScene([&](Scene& scene) {
    for (const auto& root : scene.roots())
      if (root->activeInHierarchy()) root->template AppendComponentsInChildren<T>(out);
  });
}

// The same in a new vector, for code that runs now and then (tests, tools, loading).
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  FindObjectsOfType<T>(out);
  return out;
}

template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  World::Current().scenes().ForEachLoadedScene([&](Scene& scene) {
    for (const auto& root : scene.roots()) {
      if (found) return;
      found = root->template GetComponentInChildren<T>(false);
    }
  });
  return found;
}

}  // namespace engine
