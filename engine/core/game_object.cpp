/*
 * Builds and edits the scene tree: ownership of each object sits in its parent's children or its
 * scene's roots, and moves between them through AdoptChild and Detach. Every change that can alter
 * activity ends in RefreshActivation, which compares the wanted state with the stored flag and
 * hands real changes to Lifecycle. Components live in two parallel lists, the owning one and a
 * lookup list, which must change together. The file-wide counters number components and let
 * callers notice layer and trigger-hook changes without scanning objects.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/internal/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Transforms and attached components draw from this one counter, so an object's Transform has a
// lower number than anything attached to it later.
uint64_t g_componentSequence = 1;
uint64_t g_layerChanges = 0;
uint64_t g_triggerHookChanges = 1;
}  // namespace

uint64_t GameObject::triggerHookChanges() { return g_triggerHookChanges; }

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  ++g_layerChanges;
}

uint64_t GameObject::layerChanges() { return g_layerChanges; }

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  transform_.gameObject_ = this;
  transform_.sequence_ = g_componentSequence++;
  // Never attached, but code walking components may still ask it through ComponentAs.
  static const uint32_t transformType = ComponentTypeId(typeid(Transform));
  transform_.typeId_ = transformType;
}

GameObject::~GameObject() {
  // Children first, then components: a component's destructor may still look at its object.
  children_.clear();
  // Emptied before the components are freed, because it holds raw pointers to them.
  lookup_.Clear();
  components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  if (parent) return parent->gameObject().AdoptChild(std::move(owned));
  return World::Current().scenes().activeScene().AddRoot(std::move(owned));
}

GameObject* GameObject::Find(std::string_view name) {
  // Searched every frame by some game code: a reused stack keeps the lookup free of heap allocation.
  static std::vector<GameObject*> stack;
  GameObject* found = nullptr;
  World::Current().scenes().ForEachLoadedScene([&](Scene& scene) {
    // The return inside the loop leaves only this lambda, so scenes after a match are passed over
    // here.
    if (found) return;
    stack.clear();
    // Pushed in reverse so that the first root is popped first; children get the same treatment,
    // which gives depth-first hierarchy order.
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // Drops the whole subtree, as the children are never pushed.
      if (!g->activeInHierarchy_) continue;
      if (g->name() == name) {
        found = g;
        return;
      }
      for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
  });
  return found;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

// A root depends on its scene being loaded. A detached tree has neither parent nor scene and so
// counts as inactive.
bool GameObject::ParentActive() const {
  if (parent_) return parent_->activeInHierarchy_;
  return scene_ && scene_->isLoaded();
}

void GameObject::RefreshActivation() {
  // Switching on an object below an inactive parent gives true && false, which equals the stored
  // false, so no callback runs.
  bool should = activeSelf_ && ParentActive();
  if (should == activeInHierarchy_) return;
  GameObject* self = this;
  if (should) Lifecycle::Activate({&self, 1});
  else Lifecycle::Deactivate(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned hooks, int executionOrder) {
  ENGINE_ASSERT(component && !component->gameObject_, "a component is attached once");
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->sequence_ = g_componentSequence++;
  const uint32_t type = ComponentTypeId(typeid(*raw));
  if (ComponentAs<MonoBehaviour>(raw, type)) hooks |= kHookMonoBehaviour;
  raw->hooks_ = hooks;
  raw->typeId_ = type;
  raw->executionOrder_ = executionOrder;
  componentHooks_ |= hooks;
  if (hooks & kTriggerHooks) ++g_triggerHookChanges;
  // Same position as in components_; RemoveComponent relies on the shared index.
  lookup_.PushBack(raw, type);
  components_.push_back(std::move(component));
  // Comes last because Awake and OnEnable may use the object, hooks and lookup set up above.
  if (activeInHierarchy_) Lifecycle::WakeAndEnable(*raw);
  return raw;
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  // The index has to be taken before the erase below invalidates the iterator.
  lookup_.Erase(static_cast<size_t>(it - components_.begin()));
  components_.erase(it);
  if (owned->hooks_ & kTriggerHooks) ++g_triggerHookChanges;
  // Rebuilt rather than cleared bit by bit: if two components have kHookUpdate and one goes, the
  // bit must stay.
  componentHooks_ = 0;
  for (const auto& c : components_) componentHooks_ |= c->hooks_;
  // Destroyed only once neither list nor the hook mask mentions it.
  owned.reset();
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
  ENGINE_ASSERT(child && !child->parent_ && !child->scene_, "only a detached tree can be adopted");
  GameObject& g = *child;
  // With no parent, the local pose is also the world pose. Only position and rotation are put back
  // below; scale is not.
  Vector3 wp = g.transform_.localPosition();
  Quaternion wr = g.transform_.localRotation();
  children_.push_back(std::move(child));
  g.parent_ = this;
  g.transform_.Touch();
  if (worldPositionStays) {
    g.transform_.SetPosition(wp);
    g.transform_.SetRotation(wr);
  }
  g.RefreshActivation();
  return g;
}

// Returns null when nothing owns the object. The active flag is left alone, so DestroyNow runs
// Teardown first, which clears it.
std::unique_ptr<GameObject> GameObject::Detach() {
  std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
  if (parent_) owner = &parent_->children_;
  else if (scene_) owner = &scene_->roots_;
  if (!owner) return nullptr;
  auto it = std::find_if(owner->begin(), owner->end(), [&](auto& c) { return c.get() == this; });
  ENGINE_ASSERT(it != owner->end(), "an attached object is listed by its owner");
  std::unique_ptr<GameObject> self = std::move(*it);
  owner->erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  transform_.Touch();
  return self;
}

void GameObject::DestroyNow() {
  Lifecycle::Teardown(*this);
  if (!ObjectTable::IsAlive(id())) return;
  // Frees the object when this scope ends, if an owner gave it up.
  std::unique_ptr<GameObject> self = Detach();
  // A detached root is owned by whoever holds it (a prefab cache); it is torn down but not freed here.
}

}  // namespace engine
