#pragma once
#include "game/core/regex.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace frostpick {

// Component helpers on a scene object. `T` may be an interface for the queries; adding needs a
// concrete component type.
namespace GameObjectTools {

// The object's existing T, or a newly added one.
template <class T>
T* GetOrAddComponent(engine::GameObject& gameObject) {
  if (T* existing = gameObject.GetComponent<T>()) return existing;
  return gameObject.AddComponent<T>();
}

template <class T>
bool HasComponent(const engine::GameObject& gameObject) {
  return gameObject.GetComponent<T>() != nullptr;
}

// The first active scene object, in hierarchy order over the loaded scenes, in whose name `regex`
// finds a match anywhere; nullptr if none.
engine::GameObject* FindByRegex(const std::regex& regex);

}  // namespace GameObjectTools

// The same helpers on the scene object of a given component.
namespace ComponentExtensions {

template <class T>
T* GetOrAddComponent(const engine::Component& component) {
  return GameObjectTools::GetOrAddComponent<T>(component.gameObject());
}

template <class T>
bool HasComponent(const engine::Component& component) {
  return GameObjectTools::HasComponent<T>(component.gameObject());
}

// Always adds a new T to the component's object.
template <class T>
T* AddComponent(const engine::Component& component) {
  return component.gameObject().AddComponent<T>();
}

}  // namespace ComponentExtensions

}  // namespace frostpick
