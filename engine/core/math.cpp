/*
 * Builds, compares and blends rotations, grows boxes and steps vectors towards targets on top of
 * glm, keeping no state between calls. Angles enter and leave in degrees and are radians only
 * inside the functions. Normalized turns vectors of length 1e-5 or less into zero, and
 * LookRotation and FromToRotation test for that zero and answer with the identity rotation.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Both corners are read before either field is written, since min() and max() derive from both. A
// default box already holds the origin: adding (4, 0, 0) gives centre x 2 and half size 2.
void Bounds::Encapsulate(const Vector3& p) {
  Vector3 lo = glm::min(min(), p);
  Vector3 hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.min());
  Encapsulate(b.max());
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quaternion Euler(const Vector3& d) {
  return AngleAxis(d.y, vec::up) * AngleAxis(d.x, vec::right) * AngleAxis(d.z, vec::forward);
}

Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }

namespace {
// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to exactly 360
// after the addition, which the last test turns into 0.
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(q);
  // Column-major: m[col][row].
  float sinX = -m[2][1];
  // Rounding can push the sine just past 1, where asin gives NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis and cannot be
  // told apart, so roll is set to 0 and yaw carries both.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (glm::dot(f, f) < 1e-12f) return IdentityRotation();
  Vector3 r = glm::cross(up, f);
  // An `up` parallel to f leaves no sideways axis. World up stands in, or world forward when f
  // itself is nearly vertical.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.99f ? vec::up : vec::forward, f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  if (glm::dot(a, a) < 1e-12f || glm::dot(b, b) < 1e-12f) return IdentityRotation();
  float d = glm::dot(a, b);
  if (d > 0.999999f) return IdentityRotation();
  // For opposite vectors the cross product and 1 + d both vanish, so the formula below has nothing
  // to normalize. A half turn about an axis perpendicular to `a` does the job.
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(vec::right, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(vec::up, a);
    return glm::angleAxis(3.14159265f, glm::normalize(axis));
  }
  Vector3 c = glm::cross(a, b);
  // Normalizing (1 + cos, sin * axis) yields the half-angle quaternion without trigonometry: at 90
  // degrees, w goes from 1 to 0.707, the cosine of 45.
  return glm::normalize(Quaternion(1 + d, c.x, c.y, c.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps acos from NaN.
  float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 0.0001f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float len = Magnitude(d);
  // The zero test matters for a negative maxDistance, where the first test fails and d / len would
  // divide by zero.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
Vector3 Normalized(const Vector3& v) {
  float len = Magnitude(v);
  return len > 1e-5f ? v / len : Vector3(0.0f);
}

}  // namespace engine
