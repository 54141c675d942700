#include "engine/core/internal/lifecycle.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Pending {
  ObjectId id;
  Component* component;
  std::size_t walkIndex = 0;  // hierarchy order, to keep the sort stable
};

// The lists one activation or deactivation walks. Pooled objects and effects are switched on and off
// all the time, so the lists are kept and reused rather than made per call; an Awake or OnDisable may
// switch other objects on or off inside the walk, so every nesting level has lists of its own.
struct Walk {
  std::vector<GameObject*> objects;
  std::vector<GameObject*> stack;
  std::vector<Pending> comps;
};

class WalkLease {
 public:
  WalkLease() {
    if (depth_ == levels_.size()) levels_.push_back(std::make_unique<Walk>());
    walk_ = levels_[depth_++].get();
    walk_->objects.clear();
    walk_->stack.clear();
    walk_->comps.clear();
  }
  ~WalkLease() { --depth_; }
  WalkLease(const WalkLease&) = delete;
  WalkLease& operator=(const WalkLease&) = delete;
  Walk& operator*() const { return *walk_; }

 private:
  // Main thread only, like the rest of the lifecycle; thread_local keeps worlds on test threads apart.
  static thread_local std::vector<std::unique_ptr<Walk>> levels_;
  static thread_local std::size_t depth_;
  Walk* walk_;
};
thread_local std::vector<std::unique_ptr<Walk>> WalkLease::levels_;
thread_local std::size_t WalkLease::depth_ = 0;

}  // namespace

void Lifecycle::Enable(Component& c) {
  if (c.live_ || !c.EnabledSelf() || !c.gameObject_->activeInHierarchy_) return;
  c.live_ = true;
  ObjectId id = c.id();
  World::Guard("OnEnable", [&] { c.OnEnable(); });
  if (!ObjectTable::IsAlive(id)) return;
  if (!c.started_ && c.live_) World::Current().QueueStart(c);
}

void Lifecycle::Disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  World::Guard("OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::WakeAndEnable(Component& c) {
  if (!c.gameObject_->activeInHierarchy_) return;
  ObjectId id = c.id();
  if (!c.awoken_) {
    c.awoken_ = true;
    World::Guard("Awake", [&] { c.Awake(); });
    if (!ObjectTable::IsAlive(id)) return;
  }
  Enable(c);
}

void Lifecycle::Activate(std::span<GameObject* const> roots) {
  // Flags first, in hierarchy order, so that an Awake already sees its whole subtree as active.
  const WalkLease lease;
  auto& [objects, stack, comps] = *lease;
  for (GameObject* r : roots) {
    stack.push_back(r);
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (!g->activeSelf_ || g->activeInHierarchy_) continue;
      g->activeInHierarchy_ = true;
      objects.push_back(g);
      for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  for (GameObject* g : objects)
    for (auto& c : g->components_) comps.push_back({c->id(), c.get(), comps.size()});
  // Stable by the walk position; std::stable_sort would take a temporary buffer from the heap.
  std::sort(comps.begin(), comps.end(), [](const Pending& a, const Pending& b) {
    if (a.component->executionOrder_ != b.component->executionOrder_)
      return a.component->executionOrder_ < b.component->executionOrder_;
    return a.walkIndex < b.walkIndex;
  });
  for (const Pending& p : comps)
    if (ObjectTable::IsAlive(p.id)) WakeAndEnable(*p.component);
}

void Lifecycle::Deactivate(GameObject& root) {
  const WalkLease lease;
  auto& [objects, stack, comps] = *lease;
  stack.push_back(&root);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = false;
    objects.push_back(g);
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* g : objects)
    for (auto& c : g->components_) comps.push_back({c->id(), c.get()});
  for (const Pending& p : comps) {
    if (!ObjectTable::IsAlive(p.id)) continue;
    Disable(*p.component);
    if (p.component->hooks() & kHookMonoBehaviour) static_cast<MonoBehaviour*>(p.component)->StopAllCoroutines();
  }
}

void Lifecycle::Teardown(Component& c) {
  ObjectId id = c.id();
  Disable(c);
  if (!ObjectTable::IsAlive(id)) return;
  if (c.awoken_) World::Guard("OnDestroy", [&] { c.OnDestroy(); });
  if (!ObjectTable::IsAlive(id)) return;
  if (World::HasCurrent()) World::Current().Unschedule(c);
}

void Lifecycle::Teardown(GameObject& root) {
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
