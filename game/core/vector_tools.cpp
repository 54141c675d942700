/*
 * Does the vector arithmetic that takes more than rearranging components: clamping, interpolation,
 * projection and nearest-point search. The functions share no state.
 */
#include "game/core/vector_tools.h"

#include <algorithm>

#include "engine/core/log.h"

namespace frostpick {

using engine::Vector2;
using engine::Vector3;

// std::clamp needs a <= b; reversed bounds are undefined behaviour.
Vector3 VectorTools::ClampX(Vector3 v, float a, float b) { return {std::clamp(v.x, a, b), v.y, v.z}; }
Vector3 VectorTools::ClampY(Vector3 v, float a, float b) { return {v.x, std::clamp(v.y, a, b), v.z}; }
Vector3 VectorTools::ClampZ(Vector3 v, float a, float b) { return {v.x, v.y, std::clamp(v.z, a, b)}; }

// From 2 to 6, t = 0.25 gives 3, and t = 1.5 is held at 1 and gives 6.
Vector3 VectorTools::LerpTo(Vector3 v, Vector3 other, float t) { return v + (other - v) * std::clamp(t, 0.0f, 1.0f); }
Vector2 VectorTools::LerpTo(Vector2 v, Vector2 other, float t) { return v + (other - v) * std::clamp(t, 0.0f, 1.0f); }

bool VectorTools::ApproximatelyEqual(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return glm::dot(d, d) < 9.99999944e-11f;
}

Vector3 VectorTools::LeftNormal(Vector3 vector, Vector3 up) {
  if (ApproximatelyEqual(vector, Vector3(0.0f))) engine::Log::Warning("LeftNormal called for zero vector");
  return engine::Normalized(glm::cross(vector, up));
}

Vector3 VectorTools::NearestPointOnAxis(Vector3 axisDirection, Vector3 point, bool isNormalized) {
  if (!isNormalized) axisDirection = engine::Normalized(axisDirection);
  // The dot product is a signed length only along a unit axis. With isNormalized wrongly true,
  // axis (2, 0, 0) and point (3, 4, 0) give (12, 0, 0) rather than (3, 0, 0).
  return axisDirection * glm::dot(point, axisDirection);
}

Vector3 VectorTools::NearestPointOnLine(Vector3 lineDirection, Vector3 point, Vector3 pointOnLine, bool isNormalized) {
  if (!isNormalized) lineDirection = engine::Normalized(lineDirection);
  return pointOnLine + lineDirection * glm::dot(point - pointOnLine, lineDirection);
}

Vector3 VectorTools::GetClosestPoint(Vector3 position, const std::vector<Vector3>& otherPositions) {
  Vector3 best(0.0f);
  float bestDistance = 0;
  bool found = false;
  for (const Vector3& p : otherPositions) {
    Vector3 d = p - position;
    float sq = glm::dot(d, d);
    // `found` admits the first point whatever its distance; the strict < keeps the earlier one on
    // a tie.
    if (!found || sq < bestDistance) {
      best = p;
      bestDistance = sq;
      found = true;
    }
  }
  return best;
}

}  // namespace frostpick
