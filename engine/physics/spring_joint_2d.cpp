/*
 * Keeps the settings of a 2D spring and decides how each change reaches the Box2D joint. Most
 * setters store a value and mark the joint dirty, which has it built again before the next step. A
 * new distance, or a moved world anchor, is applied to the live joint instead. The rest length is
 * either measured between the two anchors or fixed by SetDistance, and OnEnable settles which one
 * holds before the joint is added to the world.
 */
#include "engine/physics/spring_joint_2d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/physics/internal/field_checks.h"
#include "engine/physics/internal/physics_2d_detail.h"
#include "engine/physics/physics_2d_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

// Both the shortest rest length and the mark of a distance nobody has set. It has to equal the
// default of distance_, because OnEnable compares the two exactly.
constexpr float kMinDistance = 0.005f;

// A point given in a body's frame, placed in the world by the body (or its transform outside physics).
Vector2 OnBody(const Rigidbody2D& body, const Vector2& local) {
  // Rotates the point, then adds the body's position; the object's scale plays no part. A body at
  // (1, 1) turned by 90 degrees puts (2, 0) at (1, 3).
  const float a = body.rotation() * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return body.position() + Vector2(c * local.x - s * local.y, s * local.x + c * local.y);
}

}  // namespace

SpringJoint2D::~SpringJoint2D() {
  if (physics_) physics_->Remove(*this);
}

// The distance is checked apart: while it is configured automatically it is not the designer's.
std::span<const CheckedFloat<SpringJoint2D>> SpringJoint2D::CheckedFields() {
  static constexpr CheckedFloat<SpringJoint2D> kFields[] = {
      {"dampingRatio", &SpringJoint2D::dampingRatio_, FieldRule::kUnitInterval, &SpringJoint2D::SetDampingRatio},
      {"frequency", &SpringJoint2D::frequency_, FieldRule::kZeroOrMore, &SpringJoint2D::SetFrequency}};
  return kFields;
}

void SpringJoint2D::Reflect(Fields<SpringJoint2D>& f) {
  f.Field("connectedBody", &SpringJoint2D::connectedBody_)
      .Field("anchor", &SpringJoint2D::anchor_)
      .Field("connectedAnchor", &SpringJoint2D::connectedAnchor_)
      .Field("distance", &SpringJoint2D::distance_)
      .Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_);
  ReflectCheckedFields(f, CheckedFields());
  f.Field("enableCollision", &SpringJoint2D::enableCollision_);
}

void SpringJoint2D::OnEnable() {
  // Tested first because NaN would get through the cases below: it differs from kMinDistance, and
  // std::max would return it unchanged.
  if (!Meets(distance_, FieldRule::kFinite)) {
    distance_ = CheckedField("SpringJoint2D", *this, "distance", distance_, FieldRule::kFinite, kMinDistance);
  } else if (autoConfigureDistance_ && distance_ != kMinDistance) {
    // A distance from content counts as a deliberate choice: 2 is kept and switches the automatic
    // distance off.
    SetDistance(distance_);
  } else {
    // Either the distance is unset or the automatic mode is already off, so the flag stays as it
    // is and short values are raised without a log entry.
    distance_ = std::max(distance_, kMinDistance);
  }
  RecheckFields(*this, CheckedFields());
  Physics2DWorld::Of(World::Current()).Add(*this);
}

void SpringJoint2D::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

// Box2D fixes a joint's bodies, anchors and collision flag when it is created, so changing those
// takes a new joint.
void SpringJoint2D::Changed() { dirty_ = true; }

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
  // connectedAnchor_ keeps its numbers but changes meaning: (3, 0) in the other body's frame
  // becomes the world point (3, 0) when the body is cleared.
  connectedBody_.Reset(body);
  Changed();
}

void SpringJoint2D::SetAnchor(const Vector2& local) {
  anchor_ = local;
  Changed();
}

void SpringJoint2D::SetConnectedAnchor(const Vector2& point) {
  connectedAnchor_ = point;
  // The connected body is tested too, since one may have been set while the joint to the world
  // anchor still exists; that case needs a rebuild.
  if (worldAnchor_ && joint_ && !connectedBody_) {
    // A dragged world anchor moves its little static body; the joint stays.
    worldAnchor_->SetTransform(ToB2(point), 0);
    // SetTransform does not wake the body at the other end, which would otherwise sleep through
    // the change.
    joint_->GetBodyA()->SetAwake(true);
    return;
  }
  Changed();
}

Vector2 SpringJoint2D::WorldAnchor() const {
  const auto* own = GetComponent<Rigidbody2D>();
  if (own) return OnBody(*own, anchor_);
  const Vector3 p = transform().position();
  // Without a body the anchor is a plain offset and is not rotated with the object.
  return Vector2(p.x, p.y) + anchor_;
}

Vector2 SpringJoint2D::WorldConnectedAnchor() const {
  if (const Rigidbody2D* other = connectedBody_.get()) return OnBody(*other, connectedAnchor_);
  return connectedAnchor_;
}

float SpringJoint2D::distance() const {
  // Measured anew on each call: anchors at (0, 0) and (3, 4) give 5, and coinciding ones give
  // 0.005.
  if (autoConfigureDistance_) return std::max(glm::distance(WorldAnchor(), WorldConnectedAnchor()), kMinDistance);
  return distance_;
}

void SpringJoint2D::SetDistance(float metres) {
  if (!std::isfinite(metres)) {
    // Logs distance() rather than the field, so in automatic mode the message shows the measured
    // length. The flag is left alone.
    Log::Error(DescribeOn("SpringJoint2D", *this) + ": distance must be finite; kept at " + FieldNumber(distance()));
    return;
  }
  autoConfigureDistance_ = false;
  distance_ = std::max(metres, kMinDistance);
  if (!joint_) return;
  if (frequency_ > 0) {
    joint_->SetLength(distance_);
  } else {
    // A rigid rod needs equal minimum and maximum. Box2D keeps the minimum at or below the
    // maximum, so going from 2 to 5 would clamp the new minimum to 2. Opening the maximum first
    // lets the length change in both directions.
    joint_->SetMaxLength(FLT_MAX);
    joint_->SetMinLength(distance_);
    joint_->SetMaxLength(distance_);
    joint_->SetLength(distance_);
  }
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  // std::clamp cannot sort out NaN, so non-finite input becomes 0, even positive infinity. 1.5
  // becomes 1.
  const float clamped = std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) : 0.0f;
  dampingRatio_ = CheckedField("SpringJoint2D", *this, "dampingRatio", ratio, FieldRule::kUnitInterval, clamped);
  Changed();
}

void SpringJoint2D::SetFrequency(float hertz) {
  // Zero passes the check and selects the rigid rod, whose length limits are set up differently
  // from a spring's, as in SetDistance.
  frequency_ = CheckedField("SpringJoint2D", *this, "frequency", hertz, FieldRule::kZeroOrMore, 1);
  Changed();
}

void SpringJoint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Changed();
}

}  // namespace engine
