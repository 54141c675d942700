#pragma once
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
struct CheckedFloat;

template <class T>
class Fields;
class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

// How AddForce treats its vector.
enum class ForceMode {
  Force,           // newtons, applied over the next physics step (mass matters)
  Acceleration,    // m/s², applied over the next physics step (mass ignored)
  Impulse,         // newton-seconds, changes the velocity at once by impulse / mass
  VelocityChange,  // m/s, changes the velocity at once (mass ignored)
};

// Axes a Rigidbody may not move or turn along, in world space. Combine with |.
enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A 3D rigid body on its object. The colliders on its object and on its children (down to the next
// Rigidbody) move with it; without colliders it still falls. The body is in the physics world while
// its object is active in the hierarchy; after each physics step it writes its position and rotation
// to its object's transform, and a transform moved by code teleports the body before the next step.
//
// Units: metres, kilograms, seconds; angular velocity in radians per second.
class Rigidbody final : public Component {
 public:
  // Designer fields "mass", "drag", "angularDrag", "isKinematic", "useGravity", "constraints"
  // (RigidbodyConstraints bits). Values written directly are checked as the setters check them when
  // the body enters physics.
  static void Reflect(Fields<Rigidbody>& f);

  ~Rigidbody() override;

  // Kilograms, default 1. Must be positive and finite; a bad mass is logged and replaced by 1.
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  // A kinematic body is moved only by MovePosition/MoveRotation/SetPosition; it is not stopped by
  // other colliders but pushes dynamic bodies aside. Default false.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  // Default true.
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity);
  // RigidbodyConstraints bits, default kFreezeNone. Ignored by kinematic bodies.
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void SetFreezeRotation(bool freeze);
  // Velocity decays as e^(-drag · t). Defaults 0 and 0.05; negative values are logged and set to 0.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // World-space, m/s. Frozen axes stay zero.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& metresPerSecond);
  // World-space, radians per second. Frozen axes stay zero.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);
  // Does nothing (silently) while the body is not in the physics world or is kinematic.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // Moves the body to `position` during the next physics step. A dynamic body travels there as a
  // velocity for that one step, so solid colliders stop it (its own velocity is kept); a kinematic
  // body goes there whatever is in the way. The last call before a step wins.
  void MovePosition(const Vector3& position);
  // Turns the body to `rotation` in the next physics step (a dynamic body is turned directly).
  void MoveRotation(const Quaternion& rotation);

  // Where the physics has the body (the transform's values while the body is not in physics).
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleports the body and its transform now; velocities are kept.
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);

  // A body at rest for a while sleeps until something touches or moves it.
  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // The float designer fields checked when it enables (engine/physics/internal/field_checks.h).
  static std::span<const CheckedFloat<Rigidbody>> CheckedFields();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  unsigned constraints_ = kFreezeNone;
  Vector3 velocity_{0.0f};  // kept while not in physics
  Vector3 angularVelocity_{0.0f};
  PhysicsWorld* physics_ = nullptr;              // set while proxy_ or parked_ is
  physics_detail::BodyProxy* proxy_ = nullptr;   // in the simulation
  physics_detail::BodyProxy* parked_ = nullptr;  // switched off, kept for when it comes back
};

}  // namespace engine
