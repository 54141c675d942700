#pragma once
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Part of a GameObject. Lifecycle hooks are called by the engine; see World for the frame order.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  // False for a component made on its own (a factory's product) before it is attached to an object.
  bool attached() const { return gameObject_ != nullptr; }
  Transform& transform() const;
  // Creation order across the process: the tie-break after execution order ("scene order").
  uint64_t creationSequence() const { return sequence_; }
  int executionOrder() const { return executionOrder_; }
  // HookBits (engine/core/component_hooks.h): the steps and messages this component's type overrides.
  unsigned hooks() const { return hooks_; }
  // ComponentTypeId of this component's type (engine/core/component_cast.h), set when it is attached.
  uint32_t typeId() const { return typeId_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The creation step: once, when the object is first active in the hierarchy.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Before the first fixed or per-frame step after the component became enabled and active.
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // True between the engine's OnEnable and OnDisable calls.
  bool isActiveAndEnabled() const { return live_; }

 protected:
  void DestroyNow() override;
  // Behaviours can be switched off; plain components are always on.
  virtual bool EnabledSelf() const { return true; }

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  friend class Lifecycle;
  GameObject* gameObject_ = nullptr;
  uint64_t sequence_ = 0;
  int executionOrder_ = 0;
  unsigned hooks_ = 0;
  uint32_t typeId_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;
};

// A component that can be enabled and disabled.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 protected:
  bool EnabledSelf() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace engine
