#pragma once
#include <vector>

#include "engine/core/math.h"

namespace frostpick {

// Small vector operations; each returns a new vector.
class VectorTools {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;

  static Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
  static Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
  static Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
  static Vector3 SetXY(Vector3 v, float x, float y) { return {x, y, v.z}; }
  static Vector3 SetXZ(Vector3 v, float x, float z) { return {x, v.y, z}; }
  static Vector3 SetYZ(Vector3 v, float y, float z) { return {v.x, y, z}; }
  static Vector2 xy(Vector3 v) { return {v.x, v.y}; }
  static Vector2 xz(Vector3 v) { return {v.x, v.z}; }
  static Vector2 yz(Vector3 v) { return {v.y, v.z}; }
  static Vector3 ClampX(Vector3 v, float a, float b);
  static Vector3 ClampY(Vector3 v, float a, float b);
  static Vector3 ClampZ(Vector3 v, float a, float b);
  static Vector3 LerpTo(Vector3 v, Vector3 other, float t);

  static Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
  static Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }
  static Vector2 SetXY(Vector2, float x, float y) { return {x, y}; }
  static Vector2 LerpTo(Vector2 v, Vector2 other, float t);
  static Vector3 x_y(Vector2 v) { return {v.x, 0, v.y}; }
  static Vector3 _xy(Vector2 v) { return {0, v.x, v.y}; }
  static Vector3 xy_(Vector2 v) { return {v.x, v.y, 0}; }

  // The normalised cross product vector × up: with y up and +z forward, forward gives its left (−1, 0, 0).
  // Zero when the two are parallel; a zero `vector` also logs a warning.
  static Vector3 LeftNormal(Vector3 vector, Vector3 up = engine::vec::up);
  static Vector3 NearestPointOnAxis(Vector3 axisDirection, Vector3 point, bool isNormalized = false);
  static Vector3 NearestPointOnLine(Vector3 lineDirection, Vector3 point, Vector3 pointOnLine, bool isNormalized = false);
  // The first of the nearest; (0, 0, 0) for none.
  static Vector3 GetClosestPoint(Vector3 position, const std::vector<Vector3>& otherPositions);
  static bool IsInForwardHemisphere(Vector3 forward, Vector3 point) { return glm::dot(forward, point) > 0; }
  // The engine's vector equality: the difference's squared length below 1e-10.
  static bool ApproximatelyEqual(Vector3 a, Vector3 b);
};

}  // namespace frostpick
