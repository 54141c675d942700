#include "engine/physics/rigidbody_2d.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/physics_2d_detail.h"
#include "engine/physics/physics_2d_world.h"

namespace engine {

using physics2d_detail::FromB2;
using physics2d_detail::ToB2;

namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

b2BodyType TypeOf(RigidbodyType2D t) {
  return t == RigidbodyType2D::Static ? b2_staticBody : t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->Remove(*this);
}

std::string Rigidbody2D::Describe() const {
  return std::string("Rigidbody2D on '") + (attached() ? gameObject().name() : std::string("(no object)")) + "'";
}

void Rigidbody2D::Reflect(Fields<Rigidbody2D>& f) {
  f.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("drag", &Rigidbody2D::drag_)
      .Field("angularDrag", &Rigidbody2D::angularDrag_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_);
}

void Rigidbody2D::OnEnable() {
  const auto type = static_cast<int>(bodyType_);
  if (type < 0 || type > static_cast<int>(RigidbodyType2D::Static)) {
    Log::Error(Describe() + ": bodyType must be 0 (dynamic), 1 (kinematic) or 2 (static), got " +
               std::to_string(type) + "; using 0");
    bodyType_ = RigidbodyType2D::Dynamic;
  }
  if (!std::isfinite(mass_) || mass_ <= 0) SetMass(mass_);
  if (!std::isfinite(gravityScale_)) SetGravityScale(gravityScale_);
  if (!std::isfinite(drag_) || drag_ < 0) SetDrag(drag_);
  if (!std::isfinite(angularDrag_) || angularDrag_ < 0) SetAngularDrag(angularDrag_);
  Physics2DWorld::Of(World::Current()).Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(TypeOf(type));
  physics_->ApplyMass(*this);
}

void Rigidbody2D::SetMass(float kilograms) {
  if (!std::isfinite(kilograms) || kilograms <= 0) {
    Log::Error(Describe() + ": mass must be positive, got " + Num(kilograms) + "; using 1");
    kilograms = 1;
  }
  mass_ = kilograms;
  if (physics_) physics_->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    Log::Error(Describe() + ": gravityScale must be finite; using 1");
    scale = 1;
  }
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) body_->SetFixedRotation(freeze);
}

void Rigidbody2D::SetDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    Log::Error(Describe() + ": drag must be zero or more, got " + Num(drag) + "; using 0");
    drag = 0;
  }
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    Log::Error(Describe() + ": angularDrag must be zero or more, got " + Num(drag) + "; using 0");
    drag = 0;
  }
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  if (!physics_) return;
  std::vector<Collider2D*> colliders;
  gameObject().AppendComponentsInChildren(colliders);
  for (Collider2D* c : colliders)
    if (c->attachedRigidbody() == this && !c->sharedMaterial()) physics_->Rebuild(*c);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(const Vector2& v) {
  velocity_ = v;
  if (!body_) return;
  body_->SetLinearVelocity(ToB2(v));
  body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (!body_) return;
  body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  body_->SetAwake(true);
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::MovePosition(const Vector2& position) {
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
  return (body_ ? body_->GetAngle() : physics2d_detail::PoseOf(transform()).angle) * kRad2Deg;
}

}  // namespace engine
