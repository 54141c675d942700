/*
 * Runs component callbacks as objects switch on, switch off or are destroyed. Activate and
 * Deactivate first set the flags of a whole subtree, then list its components, and only then call
 * into them. Callbacks can destroy objects, so ids are stored beside the pointers and checked
 * before the next use. The per-component flags awoken_, live_ and started_ keep Awake, OnEnable
 * and Start from repeating when they should not.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Pending {
  // Lets the walk test whether the component still exists without touching the pointer.
  ObjectId id;
  Component* component;
};

}  // namespace

void Lifecycle::Enable(Component& c) {
  if (c.live_ || !c.EnabledSelf() || !c.gameObject_->activeInHierarchy_) return;
  c.live_ = true;
  ObjectId id = c.id();
  World::Guard("OnEnable", [&] { c.OnEnable(); });
  if (!ObjectTable::IsAlive(id)) return;
  // live_ is read again because OnEnable may have disabled the component. One that has already
  // started is not queued on a later enable.
  if (!c.started_ && c.live_) World::Current().QueueStart(c);
}

void Lifecycle::Disable(Component& c) {
  if (!c.live_) return;
  // Cleared before the callback, so a nested Disable returns at once.
  c.live_ = false;
  World::Guard("OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::WakeAndEnable(Component& c) {
  if (!c.gameObject_->activeInHierarchy_) return;
  ObjectId id = c.id();
  if (!c.awoken_) {
    // Set before the call, so a nested activation cannot run Awake twice.
    c.awoken_ = true;
    World::Guard("Awake", [&] { c.Awake(); });
    if (!ObjectTable::IsAlive(id)) return;
  }
  Enable(c);
}

void Lifecycle::Activate(const std::vector<GameObject*>& roots) {
  // Flags first, in hierarchy order, so that an Awake already sees its whole subtree as active.
  std::vector<GameObject*> objects;
  std::vector<GameObject*> stack;
  for (GameObject* r : roots) {
    stack.push_back(r);
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // Stops at objects switched off themselves, leaving their subtree inactive, and at those
      // already active.
      if (!g->activeSelf_ || g->activeInHierarchy_) continue;
      g->activeInHierarchy_ = true;
      objects.push_back(g);
      for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  std::vector<Pending> comps;
  for (GameObject* g : objects)
    for (auto& c : g->components_) comps.push_back({c->id(), c.get()});
  // Lower orders wake first and ties keep hierarchy order: A(0), B(-10), C(0) wakes as B, A, C.
  std::stable_sort(comps.begin(), comps.end(), [](const Pending& a, const Pending& b) {
    return a.component->executionOrder_ < b.component->executionOrder_;
  });
  for (const Pending& p : comps)
    if (ObjectTable::IsAlive(p.id)) WakeAndEnable(*p.component);
}

void Lifecycle::Deactivate(GameObject& root) {
  std::vector<GameObject*> objects;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = false;
    objects.push_back(g);
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  std::vector<Pending> comps;
  for (GameObject* g : objects)
    for (auto& c : g->components_) comps.push_back({c->id(), c.get()});
  for (const Pending& p : comps) {
    if (!ObjectTable::IsAlive(p.id)) continue;
    Disable(*p.component);
    if (auto* mb = dynamic_cast<MonoBehaviour*>(p.component)) mb->StopAllCoroutines();
  }
}

void Lifecycle::Teardown(Component& c) {
  ObjectId id = c.id();
  Disable(c);
  if (!ObjectTable::IsAlive(id)) return;
  // A component that never woke gets no OnDestroy.
  if (c.awoken_) World::Guard("OnDestroy", [&] { c.OnDestroy(); });
  if (!ObjectTable::IsAlive(id)) return;
  if (World::HasCurrent()) World::Current().Unschedule(c);
}

void Lifecycle::Teardown(GameObject& root) {
  // Gives the whole subtree its OnDisable before the first OnDestroy. Disable in the per-component
  // Teardown then finds live_ already false.
  if (root.activeInHierarchy_) Deactivate(root);
  std::vector<Pending> comps;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (auto& c : g->components_) comps.push_back({c->id(), c.get()});
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (const Pending& p : comps)
    if (ObjectTable::IsAlive(p.id)) Teardown(*p.component);
}

}  // namespace engine
