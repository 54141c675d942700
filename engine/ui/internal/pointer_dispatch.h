#pragma once
#include <cstddef>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

// What the UI's and the scene's pointer routers share: finding the components of an object that take a
// pointer event, and handing them the event.
namespace engine::pointer_dispatch {

// Whether `g` has a live component implementing I.
template <class I>
bool Handles(const GameObject& g) {
  for (const auto& c : g.components())
    if (ComponentAs<I>(c.get(), c->typeId()) && c->isActiveAndEnabled()) return true;
  return false;
}

// Calls `fn` on every live component of `object` implementing I, in component order. Each call is
// guarded (`what` names the handler in the log): one failing handler is logged and the others still
// run. Stops if the object is destroyed meanwhile.
template <class I, class Fn>
void Execute(GameObject& object, const char* what, Fn&& fn) {
  const Ref<GameObject> keep(&object);
  const size_t n = object.components().size();
  for (size_t i = 0; i < n; ++i) {
    GameObject* g = keep.get();
    if (!g || i >= g->components().size()) return;
    Component* c = g->components()[i].get();
    auto* handler = ComponentAs<I>(c, c->typeId());
    if (!handler || !c->isActiveAndEnabled()) continue;
    World::Guard(what, [&] { fn(*handler); });
  }
}

}  // namespace engine::pointer_dispatch
