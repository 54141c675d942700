/*
 * Turns the sizes set on box, sphere and capsule colliders into a ColliderShape for a given scale.
 * Setters replace a bad value with a default, log an error, store the result and mark the shape
 * dirty. Reflection binds the fields directly to the members, bypassing the setters, so CheckSizes
 * passes bad stored values back through them. ShapeFor relies on those checks and clamps only the
 * scaled result.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/data/reflection.h"

namespace engine {
namespace {

// Below this a scaled shape is too thin for the collision margins; scale 0 is clamped to it.
constexpr float kMinExtent = 1e-3f;

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// The finite test is needed for infinity, which would pass v > 0; NaN fails both.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

void BoxCollider::Reflect(Fields<BoxCollider>& f) { f.Field("size", &BoxCollider::size_); }
void SphereCollider::Reflect(Fields<SphereCollider>& f) { f.Field("radius", &SphereCollider::radius_); }
void CapsuleCollider::Reflect(Fields<CapsuleCollider>& f) {
  f.Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

// Calls the setter only for a bad value, so good sizes neither log nor mark the shape dirty.
void BoxCollider::CheckSizes() {
  if (!Positive(size_.x) || !Positive(size_.y) || !Positive(size_.z)) SetSize(size_);
}

void SphereCollider::CheckSizes() {
  if (!Positive(radius_)) SetRadius(radius_);
}

void CapsuleCollider::CheckSizes() {
  if (!Positive(radius_)) SetRadius(radius_);
  if (!std::isfinite(height_) || height_ < 0) SetHeight(height_);
  if (direction_ < 0 || direction_ > 2) SetDirection(direction_);
}

void BoxCollider::SetSize(const Vector3& size) {
  // Repairs each axis on its own: (2, -1, 3) is stored as (2, 1, 3), with one error logged for y.
  Vector3 fixed = size;
  for (int axis = 0; axis < 3; ++axis)
    if (!Positive(size[axis])) {
      static const char* const kAxis[] = {"x", "y", "z"};
      Log::Error(Describe("BoxCollider") + ": size." + kAxis[axis] + " must be positive, got " + Num(size[axis]) +
                 "; using 1");
      fixed[axis] = 1;
    }
  size_ = fixed;
  MarkShapeDirty();
}

ColliderShape BoxCollider::ShapeFor(const Vector3& scale) const {
  // Size 2 at scale 3 gives a half extent of 3; a scale of 0 gives kMinExtent.
  return {.kind = ColliderShape::Kind::Box, .halfExtents = glm::max(size_ * scale * 0.5f, Vector3(kMinExtent))};
}

void SphereCollider::SetRadius(float radius) {
  if (!Positive(radius)) {
    Log::Error(Describe("SphereCollider") + ": radius must be positive, got " + Num(radius) + "; using 0.5");
    radius = 0.5f;
  }
  radius_ = radius;
  MarkShapeDirty();
}

ColliderShape SphereCollider::ShapeFor(const Vector3& scale) const {
  // A sphere has a single radius, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
  // 1.5.
  const float s = std::max({scale.x, scale.y, scale.z});
  return {.kind = ColliderShape::Kind::Sphere, .radius = std::max(radius_ * s, kMinExtent)};
}

void CapsuleCollider::SetRadius(float radius) {
  if (!Positive(radius)) {
    Log::Error(Describe("CapsuleCollider") + ": radius must be positive, got " + Num(radius) + "; using 0.5");
    radius = 0.5f;
  }
  radius_ = radius;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  // Zero is allowed here, unlike for a radius: ShapeFor then yields a capsule with nothing between
  // its caps.
  if (!std::isfinite(height) || height < 0) {
    Log::Error(Describe("CapsuleCollider") + ": height must be zero or more, got " + Num(height) + "; using 2");
    height = 2;
  }
  height_ = height;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error(Describe("CapsuleCollider") + ": direction must be 0 (x), 1 (y) or 2 (z), got " +
               std::to_string(axis) + "; using 1");
    axis = 1;
  }
  direction_ = axis;
  MarkShapeDirty();
}

ColliderShape CapsuleCollider::ShapeFor(const Vector3& scale) const {
  // The direction indexes scale, so it must be 0..2; b and c are the two axes across it, 2 and 0
  // for direction 1.
  const int a = direction_, b = (a + 1) % 3, c = (a + 2) % 3;
  const float radius = std::max(radius_ * std::max(scale[b], scale[c]), kMinExtent);
  // Height includes both round caps. With radius 0.5, height 2, direction 1 and scale (1, 3, 2),
  // the radius is 1 and 6 - 2 = 4 remains between the cap centres.
  const float between = std::max(height_ * scale[a] - 2 * radius, 0.0f);
  return {.kind = ColliderShape::Kind::Capsule, .radius = radius, .between = between, .axis = a};
}

}  // namespace engine
