#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

// Components of type T (an interface too) on active objects of every loaded scene, hierarchy order.
// Disabled behaviours count, as their objects are active.
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  World::Current().scenes().ForEachLoadedScene([&](Scene& scene) {
    for (const auto& root : scene.roots())
      if (root->activeInHierarchy()) root->template AppendComponentsInChildren<T>(out);
  });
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
