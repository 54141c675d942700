#pragma once
#include <concepts>
#include <functional>
#include "game/core/regex.h"
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace frostpick {

// Stateless operations over the scene graph. Written as free functions taking the object they act on
// first, so `SceneTools::FindRecursive(root, "Lid")` reads like the extension call it stands for.
namespace SceneTools {

// Breadth-first from `root` (root first, then each depth in sibling order, inactive objects included):
// the shallowest accepted transform, or nullptr.
engine::Transform* FindRecursive(engine::Transform& root, const std::function<bool(const engine::Transform&)>& comparator);
// ... whose object's name equals `name` exactly (case-sensitive).
engine::Transform* FindRecursive(engine::Transform& root, std::string_view name);
// ... in whose name `rx` finds a match anywhere.
engine::Transform* FindRecursive(engine::Transform& root, const std::regex& rx);

// The names from the topmost ancestor down to `t`, joined with "->".
std::string GetPathInScene(const engine::Transform& t);

// The T component of the first active scene object named `name`, or nullptr.
template <class T>
T* FindWithComponent(std::string_view name) {
  engine::GameObject* holder = engine::GameObject::Find(name);
  return holder ? holder->GetComponent<T>() : nullptr;
}

// Throws std::invalid_argument "No <typeName> named <name>" when no active object has that name, else
// "No <typeName> component on <name>". The failure half of RequireWithComponent.
[[noreturn]] void ThrowMissingComponent(std::string_view typeName, std::string_view name);

// As FindWithComponent, for the libraries game code finds by their object's name (EasyEffects,
// EasySounds): the component, or the error of ThrowMissingComponent.
template <class T>
T& RequireWithComponent(std::string_view name, std::string_view typeName) {
  if (T* found = FindWithComponent<T>(name)) return *found;
  ThrowMissingComponent(typeName, name);
}

// Runs `action` on `t` if it is present (set, and its object not destroyed); returns `t` either way.
template <class T, class F>
engine::Ref<T> ApplyToMaybeComponent(engine::Ref<T> t, F&& action) {
  if (T* present = t.get()) std::forward<F>(action)(*present);
  return t;
}
// A raw pointer is present when it is set (raw pointers to scene objects are only held within a frame).
template <class T, class F>
T* ApplyToMaybeComponent(T* t, F&& action) {
  if (t) std::forward<F>(action)(*t);
  return t;
}

// Sets the layer number of `obj` and of every descendant, inactive ones included. `newLayer` is a layer
// number (0 to 31), not a set of layer bits.
void SetLayerRecursively(engine::GameObject& obj, int newLayer);

// A renderer as the bounds operations need it: a component that reports its world-space box.
template <class R>
concept RendererWithBounds = std::derived_from<R, engine::Component> && requires(const R& r) {
  { r.bounds() } -> std::convertible_to<engine::Bounds>;
};

// World-space bounds of the object's first R; a zero-size box at the world origin without one.
// Generic in the renderer type so tests can measure with a stand-in that draws nothing; game code
// names the engine's base: GetRenderBounds<engine::Renderer>(o).
template <RendererWithBounds R>
engine::Bounds GetRenderBounds(const engine::GameObject& objeto) {
  const R* renderer = objeto.GetComponent<R>();
  return renderer ? engine::Bounds(renderer->bounds()) : engine::Bounds{};
}

// The object's renderer bounds if they have an x extent; otherwise a box from the object's own position
// grown over each direct child's renderer bounds, or, for a child without renderer, its GetBounds.
template <RendererWithBounds R>
engine::Bounds GetBounds(const engine::GameObject& objeto) {
  engine::Bounds box = GetRenderBounds<R>(objeto);
  // Only x is tested: a renderer that is flat along x counts as none.
  if (box.extents.x != 0.0f) return box;
  box = engine::Bounds{objeto.transform().position(), engine::Vector3(0.0f)};
  for (const auto& child : objeto.children()) {
    if (child->GetComponent<R>()) box.Encapsulate(GetRenderBounds<R>(*child));
    else box.Encapsulate(GetBounds<R>(*child));
  }
  return box;
}

}  // namespace SceneTools

}  // namespace frostpick
