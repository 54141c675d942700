/*
 * Ties a collider component to a physics world: enabling adds it, disabling parks it and
 * destruction releases it. Setters store the new value first and then report it through
 * MarkShapeDirty, which does nothing while the collider has no physics world. The body and bounds
 * queries read the proxy and return null or default bounds without one.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/physics/collider_enabled_hook.h"
#include "engine/physics/internal/physics_proxies.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::Reflect(Fields<Collider>& f) {
  f.Field("center", &Collider::center_).Field("isTrigger", &Collider::isTrigger_);
}

Collider::~Collider() {
  // Normally gone already (OnDisable); this covers a collider destroyed without its teardown.
  if (physics_) physics_->Release(*this);
}

void Collider::SetCenter(const Vector3& localCenter) {
  center_ = localCenter;
  MarkShapeDirty();
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  MarkShapeDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
  // An inactive body counts as no body.
  return proxy_ && proxy_->body && proxy_->body->active ? proxy_->body->rigidbody : nullptr;
}

Bounds Collider::bounds() const {
  if (!proxy_ || !proxy_->shape) return {};
  btVector3 lo, hi;
  proxy_->shape->getAabb(proxy_->query.getWorldTransform(), lo, hi);
  const Vector3 min = physics_detail::FromBt(lo), max = physics_detail::FromBt(hi);
  // Centre and half-size: corners (0,0,0) and (2,4,6) give (1,2,3) for both.
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

void Collider::OnEnable() {
  CheckSizes();
  PhysicsWorld& physics = PhysicsWorld::Of(World::Current());
  // The current world may differ from the one that last held this collider, which must let go of
  // it first.
  if (physics_ && physics_ != &physics) physics_->Release(*this);
  physics.Add(*this);
  NotifyColliderEnabled(World::Current());
}

void Collider::OnDisable() {
  if (proxy_) physics_->Park(*this);
}

void Collider::MarkShapeDirty() {
  if (physics_) physics_->ShapeChanged(*this);
}

std::string Collider::Describe(const char* type) const {
  std::string s = type;
  s += " on '";
  s += attached() ? gameObject().name() : std::string("(no object)");
  s += "'";
  return s;
}

}  // namespace engine
