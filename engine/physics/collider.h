#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;
class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderProxy;
}

// A collider's shape in its own frame (centre at the origin), sizes already scaled: what the physics
// world builds its own shape from.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f};  // Box
  float radius = 0.5f;        // Sphere and Capsule
  float between = 0;          // Capsule: the distance between its caps' centres
  int axis = 1;               // Capsule: 0 = x, 1 = y, 2 = z
};

// Base of the 3D colliders (BoxCollider, SphereCollider, CapsuleCollider).
//
// A collider takes part in physics while it is enabled and its object is active in the hierarchy. It
// moves with the nearest live Rigidbody on its object or a parent (its `attachedRigidbody`); without
// one it is static, and it follows its object's transform whenever that moves (checked before every
// physics step). The shape is scaled by the object's lossy scale.
//
// A trigger collider does not collide; it reports overlaps as OnTriggerEnter/Stay/Exit to the
// MonoBehaviours of both objects (see engine/physics/README.md for the exact rules).
class Collider : public Behaviour {
 public:
  // Designer fields "center" and "isTrigger"; each collider type adds its sizes. Values written by
  // content files before the collider wakes are checked as the setters check them when it enables.
  static void Reflect(Fields<Collider>& f);

  ~Collider() override;

  // Centre of the shape in the object's local space (scaled with the object). Default (0, 0, 0).
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& localCenter);
  // Default false.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The live Rigidbody this collider moves with, or nullptr for a static collider (or one that is not
  // in the physics world). Transient: keep a Ref<Rigidbody>, not this pointer.
  Rigidbody* attachedRigidbody() const;
  // World-space bounding box of the shape as the physics last placed it; empty while not in physics.
  Bounds bounds() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  // The shape in the collider's own frame (centre at the origin) for the absolute lossy `scale`.
  virtual ColliderShape ShapeFor(const Vector3& scale) const = 0;
  // Runs the setters' checks on the sizes as they stand (values written directly, e.g. by a content
  // file), just before the collider enters physics.
  virtual void CheckSizes() {}
  // A size changed: the shape is rebuilt now.
  void MarkShapeDirty();
  // For error messages: "BoxCollider on 'Ground'".
  std::string Describe(const char* type) const;

 private:
  friend class PhysicsWorld;
  Vector3 center_{0.0f};
  bool isTrigger_ = false;
  PhysicsWorld* physics_ = nullptr;                  // set while proxy_ or parked_ is
  physics_detail::ColliderProxy* proxy_ = nullptr;   // in the simulation
  physics_detail::ColliderProxy* parked_ = nullptr;  // switched off, kept for when it comes back
};

}  // namespace engine
