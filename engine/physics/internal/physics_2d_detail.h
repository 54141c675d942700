#pragma once
// Conversions between the engine's types and Box2D's. Internal to engine/physics.
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/internal/box2d_include.h"

namespace engine::physics_detail {

inline b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

struct Pose2D {
  Vector2 position{0.0f};
  float angle = 0;  // radians, counter-clockwise about z
  friend bool operator==(const Pose2D&, const Pose2D&) = default;
};

// The object's placement in the x–y plane: its position and where its local x axis points.
inline Pose2D PoseOf(const Transform& t) {
  const Vector3 p = t.position();
  const Vector3 right = t.rotation() * vec::right;
  return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

inline b2Transform ToB2(const Pose2D& pose) { return b2Transform(ToB2(pose.position), b2Rot(pose.angle)); }

inline Vector2 AbsScale2D(const Transform& t) {
  const Vector3 s = glm::abs(t.lossyScale());
  return {s.x, s.y};
}

}  // namespace engine::physics_detail
