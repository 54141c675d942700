/*
 * Holds the settings of a 3D body and passes them on to Bullet while the body is simulated.
 * Setters store the field first and then notify physics_, so the stored value is the one that
 * counts, in or out of the simulation. Velocity and pose calls branch on proxy_: with one they use
 * the live Bullet body, without one the stored velocities or the transform. OnEnable corrects the
 * fields before it adds the body to the current world, OnDisable parks it, and the destructor
 * releases it.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/physics/internal/field_checks.h"
#include "engine/physics/internal/physics_proxies.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// Gives a per-axis factor to multiply a vector by: 0 for a frozen axis, 1 for a free one.
// kFreezePositionY alone gives (1, 0, 1).
btVector3 LinearMask(unsigned constraints) {
  return {constraints & kFreezePositionX ? 0.0f : 1.0f, constraints & kFreezePositionY ? 0.0f : 1.0f,
          constraints & kFreezePositionZ ? 0.0f : 1.0f};
}

btVector3 AngularMask(unsigned constraints) {
  return {constraints & kFreezeRotationX ? 0.0f : 1.0f, constraints & kFreezeRotationY ? 0.0f : 1.0f,
          constraints & kFreezeRotationZ ? 0.0f : 1.0f};
}

}  // namespace

// A parked body still has physics_ set, so this also releases one that was disabled before it was
// destroyed.
Rigidbody::~Rigidbody() {
  if (physics_) physics_->Release(*this);
}

std::span<const CheckedFloat<Rigidbody>> Rigidbody::CheckedFields() {
  // Static storage keeps the returned span valid. Each rule here repeats the one its setter passes
  // to CheckedField, so change the two together.
  static constexpr CheckedFloat<Rigidbody> kFields[] = {
      {"mass", &Rigidbody::mass_, FieldRule::kPositive, &Rigidbody::SetMass},
      {"drag", &Rigidbody::drag_, FieldRule::kZeroOrMore, &Rigidbody::SetDrag},
      {"angularDrag", &Rigidbody::angularDrag_, FieldRule::kZeroOrMore, &Rigidbody::SetAngularDrag}};
  return kFields;
}

void Rigidbody::Reflect(Fields<Rigidbody>& f) {
  ReflectCheckedFields(f, CheckedFields());
  f.Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("constraints", &Rigidbody::constraints_);
}

void Rigidbody::OnEnable() {
  RecheckFields(*this, CheckedFields());
  // Content can write bits that name no axis. A value of 5 becomes 4 here, since bit 0 is not in
  // kFreezeAll.
  constraints_ &= kFreezeAll;
  PhysicsWorld& physics = PhysicsWorld::Of(World::Current());
  // The body may still be parked in another world. physics_ can point to one world at a time, so
  // the old one has to let go before Add.
  if (physics_ && physics_ != &physics) physics_->Release(*this);
  physics.Add(*this);
}

void Rigidbody::OnDisable() {
  // physics_ stays in use after parking: later setters and the destructor still go through it.
  if (proxy_) physics_->Park(*this);
}

void Rigidbody::SetMass(float kilograms) {
  mass_ = CheckedField("Rigidbody", *this, "mass", kilograms, FieldRule::kPositive, 1);
  if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool gravity) {
  if (useGravity_ == gravity) return;
  useGravity_ = gravity;
  if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
  constraints_ = constraints & kFreezeAll;
  if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Touches just the rotation bits. With position X frozen (2), freezing gives 2 | 112 = 114, and
  // unfreezing gives 2 again.
  SetConstraints(freeze ? constraints_ | kFreezeRotation : constraints_ & ~unsigned(kFreezeRotation));
}

void Rigidbody::SetDrag(float drag) {
  drag_ = CheckedField("Rigidbody", *this, "drag", drag, FieldRule::kZeroOrMore, 0);
  if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = CheckedField("Rigidbody", *this, "angularDrag", drag, FieldRule::kZeroOrMore, 0);
  if (physics_) physics_->BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const { return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!proxy_) {
    // No Bullet body holds the factors here, so the mask comes from the fields. Kinematic bodies
    // ignore constraints, hence 0, which masks nothing. With Y frozen, (3, 4, 0) is stored as (3,
    // 0, 0).
    velocity_ = v * FromBt(LinearMask(isKinematic_ ? 0 : constraints_));
    return;
  }
  // Bullet's setLinearVelocity does not apply the linear factor itself; without the product a
  // frozen axis would get a velocity.
  proxy_->body->setLinearVelocity(ToBt(v) * proxy_->body->getLinearFactor());
  // Setting a velocity does not wake a sleeping body, which would then stay where it is.
  proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!proxy_) {
    angularVelocity_ = w * FromBt(AngularMask(isKinematic_ ? 0 : constraints_));
    return;
  }
  proxy_->body->setAngularVelocity(ToBt(w) * proxy_->body->getAngularFactor());
  proxy_->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!proxy_ || isKinematic_) return;
  btRigidBody& body = *proxy_->body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Bullet divides a force by the mass, so multiplying by it first cancels out: 3 m/s² on 2 kg
    // is applied as 6 N.
    case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // Bypasses the mass by adding to the velocity directly. The force and impulse calls apply
      // the linear factor inside Bullet; this path has to do it by hand.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!proxy_) {
    transform().SetPosition(position);
    return;
  }
  // Records the target and leaves the body where it is until the step. A second call overwrites
  // the first, while a pending turn has its own flag and is kept.
  proxy_->hasMove = true;
  proxy_->moveTarget = ToBt(position);
  physics_->MoveRequested(*this);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!proxy_) {
    transform().SetRotation(rotation);
    return;
  }
  proxy_->hasTurn = true;
  // A quaternion that is not of unit length is no pure rotation, so it is normalized before it is
  // stored.
  proxy_->turnTarget = ToBt(glm::normalize(rotation));
  physics_->MoveRequested(*this);
}

Vector3 Rigidbody::position() const {
  return proxy_ ? FromBt(proxy_->body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return proxy_ ? FromBt(proxy_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
  Transform& t = transform();
  t.SetPosition(position);
  if (!proxy_) return;
  // Starting from the current pose keeps the body's rotation while the origin changes.
  btTransform pose = proxy_->body->getWorldTransform();
  pose.setOrigin(ToBt(position));
  proxy_->body->setWorldTransform(pose);
  // Bullet interpolates from this second transform; left at the old pose, it would still describe
  // the place the body has left.
  proxy_->body->setInterpolationWorldTransform(pose);
  proxy_->body->activate(true);
  // Read back from the transform after the change, so that the recorded pose and the transform
  // agree and this move does not look like a separate one made by code.
  proxy_->written = physics_detail::ToBt(t.position(), t.rotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  Transform& t = transform();
  t.SetRotation(rotation);
  if (!proxy_) return;
  btTransform pose = proxy_->body->getWorldTransform();
  pose.setRotation(ToBt(t.rotation()));
  // Has to follow the teleport, or it would keep the orientation from before the call.
  proxy_->frozenOrientation = pose.getRotation();
  proxy_->body->setWorldTransform(pose);
  proxy_->body->setInterpolationWorldTransform(pose);
  proxy_->body->activate(true);
  proxy_->written = physics_detail::ToBt(t.position(), t.rotation());
}

// A body that Bullet merely considers ready to sleep counts as awake, and so does one outside
// physics.
bool Rigidbody::IsSleeping() const { return proxy_ && proxy_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (proxy_) proxy_->body->activate(true);
}

}  // namespace engine
