#pragma once
// Deep copies of object trees, from a prefab template or from a live object.
//
// A copy holds the same objects (name, active flag, layer, tag, local placement) and, on each, a fresh
// component of every registered type with its serialized fields copied; everything else in a component
// keeps its constructed default (a copied pool starts empty, a copied prototype without its link).
// References that point inside the copied tree are moved to the copies; the others are kept.
// Components of unregistered types can't be copied: they are left out and an error is logged.
//
// The copy wakes and starts like any new object: Awake/OnEnable at once when it lands under an object
// that is active in the hierarchy (or as a root of the active scene), Start before its first update.
// The root of the copy is named like the original with "(Clone)" appended.
#include <memory>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

// A copy of `original` under `parent` keeping the original's local placement, or, without a parent, a
// new root of the active scene at the original's world position and rotation.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the component's whole object and returns the copy's matching component (nullptr when the
// component's type is not registered).
Component* InstantiateComponent(const Component& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  static_assert(std::is_base_of_v<Component, T>, "Instantiate copies GameObjects or components");
  return dynamic_cast<T*>(InstantiateComponent(component, parent, nullptr, nullptr));
}
template <class T>
T* Instantiate(const T& component, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  static_assert(std::is_base_of_v<Component, T>, "Instantiate copies GameObjects or components");
  return dynamic_cast<T*>(InstantiateComponent(component, parent, &position, &rotation));
}

// Original object (GameObject, Transform or component) -> its copy.
using CloneMap = std::unordered_map<const Object*, Object*>;
// The copy as a detached tree: in no scene, so nothing of it wakes until it is attached. References
// inside the tree are already remapped. For the content loader and tools.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original, CloneMap& map);

}  // namespace engine
