#pragma once
#include <optional>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material_2d.h"

class b2Body;

namespace engine {

template <class T>
struct CheckedFloat;

template <class T>
class Fields;
class Physics2DWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A 2D rigid body in the x–y plane of its object (Box2D underneath). The 2D colliders on its object
// and its children move with it. In physics while its object is active; after each physics step it
// writes x, y and the rotation about z to its transform (z is kept); a transform moved by code
// teleports it before the next step. Units: metres, kilograms, seconds, degrees.
class Rigidbody2D final : public Component {
 public:
  // Designer fields "bodyType" (0 dynamic, 1 kinematic, 2 static), "mass", "gravityScale", "drag",
  // "angularDrag", "freezeRotation"; values written directly are checked when the body enters physics.
  // The shared material is set from code only.
  static void Reflect(Fields<Rigidbody2D>& f);

  ~Rigidbody2D() override;

  // Default Dynamic.
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  // Kilograms, default 1; must be positive and finite (a bad mass is logged and replaced by 1).
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  // Multiplies the world's gravity, default 1.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Linear and angular damping, defaults 0 and 0.05; negative values are logged and set to 0.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Used by this body's colliders that have no material of their own.
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);

  Vector2 velocity() const;  // m/s
  void SetVelocity(const Vector2& v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  // Force: newtons over the next step; Impulse: newton-seconds at once. Ignored unless dynamic and in physics.
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  // Moves there during the next step (as a velocity for that step, so dynamic bodies are stopped by
  // what is in the way). Last call before a step wins.
  void MovePosition(const Vector2& position);
  void MoveRotation(float degrees);

  Vector2 position() const;
  float rotation() const;  // degrees, counter-clockwise about z

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2DWorld;
  // The float designer fields checked when it enables (engine/physics/internal/field_checks.h).
  static std::span<const CheckedFloat<Rigidbody2D>> CheckedFields();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  std::optional<PhysicsMaterial2D> material_;
  Vector2 velocity_{0.0f};
  float angularVelocity_ = 0;
  Physics2DWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  // The transform's pose as last read or written, to notice code moving it.
  Vector2 writtenPosition_{0.0f};
  float writtenAngle_ = 0;
  bool hasMove_ = false, hasTurn_ = false;
  Vector2 moveTarget_{0.0f};
  float turnTarget_ = 0;
  Vector2 moveVelocity_{0.0f};
  float turnVelocity_ = 0;
};

}  // namespace engine
