#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/component_lookup_list.h"
#include "engine/core/component_hooks.h"
#include "engine/core/required_components.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A node of the scene graph: owns its Transform, its components and its children.
// A GameObject that is in no loaded scene (a prefab template, a tree being built) is never active in
// the hierarchy, so none of its components wake or start.
class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // A new root object in the active scene, or a child of `parent`.
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  // First active object with this name in every loaded scene, or nullptr.
  static GameObject* Find(std::string_view name);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Counts SetLayer calls that changed a layer, process-wide: systems that cache layers look again only
  // when it moved.
  static uint64_t layerChanges();
  // HookBits that any of this object's components has (engine/core/component_hooks.h).
  unsigned componentHooks() const { return componentHooks_; }
  // Counts components with trigger messages attached or removed, process-wide.
  static uint64_t triggerHookChanges();
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has a Transform");
    AddRequiredComponents<T>(*this);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), HookMaskOf<T>(), ExecutionOrderOf<T>());
    return raw;
  }
  // For factories that only know the type at run time (the data layer).
  Component* AttachComponent(std::unique_ptr<Component> component, unsigned hooks, int executionOrder);

  // Searches this object's components, the Transform first. T may be an interface.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<T, Transform>) return const_cast<Transform*>(&transform_);
    return FirstComponentAs<T>(lookup_.components(), lookup_.types(), lookup_.size());
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents<T>(out);
    return out;
  }
  // Depth-first over this object and its descendants; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (g->activeInHierarchy_ || g == this)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Appends the components of this subtree, switched-off objects too when asked (no allocation beyond
  // `out`, so a kept vector makes a repeated search free).
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    CollectInChildren<T>(out, includeInactive);
  }

  // Takes ownership of a detached tree (a fresh copy, a tree built in code) as the last child.
  GameObject& AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);

 protected:
  void DestroyNow() override;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class World;
  friend class Component;
  friend class Lifecycle;

  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
    const uint32_t* types = lookup_.types();
    Component* const* components = lookup_.components();
    for (size_t i = 0; i < lookup_.size(); ++i)
      if (T* t = ComponentAs<T>(components[i], types[i])) out.push_back(t);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendComponents<T>(out);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  // Ownership moves between a parent's children and a scene's roots.
  std::unique_ptr<GameObject> Detach();
  void RemoveComponent(Component* component);
  bool ParentActive() const;
  void RefreshActivation();

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  ComponentLookupList lookup_;  // components_ again, with their type ids, as GetComponent walks them
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // roots only; children ask their root
  std::string tag_ = "Untagged";
  int layer_ = 0;
  unsigned componentHooks_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
};

namespace core_detail {

template <class First, class... Rest>
struct RequiredList<Requires<First, Rest...>> {
  static void Add(GameObject& object) {
    if (!object.GetComponent<First>()) object.AddComponent<First>();
    RequiredList<Requires<Rest...>>::Add(object);
  }
  static const std::type_info* Missing(const GameObject& object) {
    if (!object.GetComponent<First>()) return &typeid(First);
    return RequiredList<Requires<Rest...>>::Missing(object);
  }
};

// The registered name of a type, or its C++ name (defined with the registry in engine/data).
std::string RequiredTypeName(const std::type_info& type);

}  // namespace core_detail

template <class T>
void AddRequiredComponents(GameObject& object) {
  if constexpr (requires { typename T::RequiredComponents; })
    core_detail::RequiredList<typename T::RequiredComponents>::Add(object);
}

template <class T>
std::string MissingRequiredComponent(const GameObject& object) {
  if constexpr (requires { typename T::RequiredComponents; }) {
    if (const std::type_info* t = core_detail::RequiredList<typename T::RequiredComponents>::Missing(object))
      return core_detail::RequiredTypeName(*t);
  }
  return {};
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
