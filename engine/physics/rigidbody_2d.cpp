/*
 * Holds the settings of a 2D body and mirrors them into a Box2D body while there is one. Setters
 * store the value first, then update body_ directly or go through physics_ where the world has to
 * do the work, as for mass and materials. Getters for motion prefer the live body and fall back to
 * stored values or the transform. Angles are degrees in this interface and radians in Box2D, so
 * they are converted on the way in and out. MovePosition and MoveRotation leave requests for the
 * world to carry out.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/field_checks.h"
#include "engine/physics/internal/physics_2d_detail.h"
#include "engine/physics/physics_2d_world.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

// The two enums number their values differently (Box2D has static as 0, this one has dynamic), so
// a plain cast would swap static and dynamic.
b2BodyType TypeOf(RigidbodyType2D t) {
  return t == RigidbodyType2D::Static ? b2_staticBody : t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->Remove(*this);
}

std::span<const CheckedFloat<Rigidbody2D>> Rigidbody2D::CheckedFields() {
  static constexpr CheckedFloat<Rigidbody2D> kFields[] = {
      {"mass", &Rigidbody2D::mass_, FieldRule::kPositive, &Rigidbody2D::SetMass},
      {"gravityScale", &Rigidbody2D::gravityScale_, FieldRule::kFinite, &Rigidbody2D::SetGravityScale},
      {"drag", &Rigidbody2D::drag_, FieldRule::kZeroOrMore, &Rigidbody2D::SetDrag},
      {"angularDrag", &Rigidbody2D::angularDrag_, FieldRule::kZeroOrMore, &Rigidbody2D::SetAngularDrag}};
  return kFields;
}

void Rigidbody2D::Reflect(Fields<Rigidbody2D>& f) {
  f.Field("bodyType", &Rigidbody2D::bodyType_);
  ReflectCheckedFields(f, CheckedFields());
  f.Field("freezeRotation", &Rigidbody2D::freezeRotation_);
}

void Rigidbody2D::OnEnable() {
  // Content can write any integer into the enum, so the range is tested on the number: 3 is logged
  // and becomes Dynamic. This has to come before Add, which puts the body into physics.
  const auto type = static_cast<int>(bodyType_);
  if (type < 0 || type > static_cast<int>(RigidbodyType2D::Static)) {
    Log::Error(DescribeOn("Rigidbody2D", *this) + ": bodyType must be 0 (dynamic), 1 (kinematic) or 2 (static), got " +
               std::to_string(type) + "; using 0");
    bodyType_ = RigidbodyType2D::Dynamic;
  }
  RecheckFields(*this, CheckedFields());
  Physics2DWorld::Of(World::Current()).Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(TypeOf(type));
  // Box2D's SetType recomputes the mass from the fixtures' densities, so the mass set here has to
  // be applied again afterwards.
  physics_->ApplyMass(*this);
}

void Rigidbody2D::SetMass(float kilograms) {
  mass_ = CheckedField("Rigidbody2D", *this, "mass", kilograms, FieldRule::kPositive, 1);
  if (physics_) physics_->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = CheckedField("Rigidbody2D", *this, "gravityScale", scale, FieldRule::kFinite, 1);
  if (body_) body_->SetGravityScale(gravityScale_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) body_->SetFixedRotation(freeze);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = CheckedField("Rigidbody2D", *this, "drag", drag, FieldRule::kZeroOrMore, 0);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = CheckedField("Rigidbody2D", *this, "angularDrag", drag, FieldRule::kZeroOrMore, 0);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  // Stored before the rebuilds, so that colliders built again below find the new material on their
  // body.
  material_ = std::move(material);
  if (!physics_) return;
  std::vector<Collider2D*> colliders;
  // The list also holds colliders of child objects that belong to another body. Those, and
  // colliders with a material of their own, are unaffected and are skipped.
  gameObject().AppendComponentsInChildren(colliders);
  for (Collider2D* c : colliders)
    if (c->attachedRigidbody() == this && !c->sharedMaterial()) physics_->Rebuild(*c);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(const Vector2& v) {
  // Stored even with a live body, though velocity() reads the body while there is one. Box2D
  // ignores a velocity set on a static body, so the two can differ.
  velocity_ = v;
  if (!body_) return;
  body_->SetLinearVelocity(ToB2(v));
  // Box2D wakes a body by itself just for a non-zero velocity; this covers zero as well.
  body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (!body_) return;
  // The stored value stays in degrees; the body gets radians, so 180 is passed as about 3.14.
  body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  body_->SetAwake(true);
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  // An impulse changes the velocity at once, by 3 m/s for 6 N·s on 2 kg; a force adds up until the
  // next step. The true argument wakes a sleeping body.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::MovePosition(const Vector2& position) {
  // Just records the request, even without a body, and leaves the transform alone. position()
  // keeps returning the old place until the request is carried out.
  hasMove_ = true;
  moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  hasTurn_ = true;
  turnTarget_ = degrees;
}

Vector2 Rigidbody2D::position() const {
  if (body_) return FromB2(body_->GetPosition());
  const Vector3 p = transform().position();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  // Both sources give radians. Box2D does not wrap its angle, so a body that has spun one and a
  // half turns can read 540.
  return (body_ ? body_->GetAngle() : physics_detail::PoseOf(transform()).angle) * kRad2Deg;
}

}  // namespace engine
