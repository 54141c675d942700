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
  for (Scene* scene : World::Current().scenes().loadedScenes())
    for (const auto& root : scene->roots())
      if (root->activeInHierarchy()) root->template AppendComponentsInChildren<T>(out);
  return out;
}

template <class T>
T* FindObjectOfType() {
  for (Scene* scene : World::Current().scenes().loadedScenes())
    for (const auto& root : scene->roots())
      if (T* t = root->template GetComponentInChildren<T>(false)) return t;
  return nullptr;
}

}  // namespace engine
