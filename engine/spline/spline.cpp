/*
 * Stores control points in local space and turns them into a Catmull-Rom curve. Edits pass an
 * index check where they take an index, convert the position with ToLocal and raise version_, the
 * number that dependants compare to decide whether to rebuild. Sample walks the segments and calls
 * Evaluate, which fetches its four neighbouring points through PointAt.
 */
#include "engine/spline/spline.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"

namespace engine {

void Spline::Reflect(Fields<Spline>& f) {
  f.Field("points", &Spline::points_).Field("closed", &Spline::closed_).Field("samplesPerSegment", &Spline::samplesPerSegment_);
}

// `limit` is inclusive: access passes pointCount() - 1, insertion passes pointCount() so that
// appending is allowed. On an empty list access has limit -1, and every index is refused.
bool Spline::CheckIndex(int index, int limit, const char* what) const {
  if (index >= 0 && index <= limit) return true;
  Log::Error(std::string("Spline on '") + (attached() ? gameObject().name() : std::string("?")) + "': " + what +
             " index " + std::to_string(index) + " is outside 0.." + std::to_string(limit));
  return false;
}

// Without an object there is no transform, so World positions are then stored unchanged.
Vector3 Spline::ToLocal(const Vector3& p, SplineSpace space) const {
  return space == SplineSpace::World && attached() ? transform().InverseTransformPoint(p) : p;
}

Vector3 Spline::GetPoint(int index, SplineSpace space) const {
  if (!CheckIndex(index, pointCount() - 1, "GetPoint")) return Vector3(0.0f);
  const Vector3& p = points_[static_cast<size_t>(index)];
  return space == SplineSpace::World && attached() ? transform().TransformPoint(p) : p;
}

void Spline::SetPoints(std::span<const Vector3> points, SplineSpace space) {
  points_.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) points_[i] = ToLocal(points[i], space);
  ++version_;
}

void Spline::SetPoint(int index, const Vector3& position, SplineSpace space) {
  if (!CheckIndex(index, pointCount() - 1, "SetPoint")) return;
  points_[static_cast<size_t>(index)] = ToLocal(position, space);
  ++version_;
}

void Spline::InsertPoint(int index, const Vector3& position, SplineSpace space) {
  if (!CheckIndex(index, pointCount(), "InsertPoint")) return;
  points_.insert(points_.begin() + index, ToLocal(position, space));
  ++version_;
}

void Spline::RemovePoint(int index) {
  if (!CheckIndex(index, pointCount() - 1, "RemovePoint")) return;
  points_.erase(points_.begin() + index);
  ++version_;
}

void Spline::Clear() {
  points_.clear();
  ++version_;
}

void Spline::SetClosed(bool closed) {
  if (closed_ == closed) return;
  closed_ = closed;
  ++version_;
}

// Clamped on reading too, because Reflect exposes the raw field and a value set there need not
// have passed SetSamplesPerSegment.
int Spline::samplesPerSegment() const { return std::clamp(samplesPerSegment_, 1, 64); }

void Spline::SetSamplesPerSegment(int samples) {
  samplesPerSegment_ = std::clamp(samples, 1, 64);
  ++version_;
}

// Four points give 3 segments when open and 4 when closed; two closed points give 2, out and back.
int Spline::segmentCount() const {
  const int n = pointCount();
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

// Needs at least one point. With 4 points, index -1 becomes 3 and 5 becomes 1 when closed; when
// open they become 0 and 3. The extra + n is needed because % keeps the sign of a negative index.
const Vector3& Spline::PointAt(int index) const {
  const int n = pointCount();
  if (closed_) return points_[static_cast<size_t>(((index % n) + n) % n)];
  return points_[static_cast<size_t>(std::clamp(index, 0, n - 1))];
}

// t = 0 gives p1 and t = 1 gives p2. An open end repeats its end point as the missing neighbour:
// for x values 0, 1, 3, segment 0 at t = 0.5 gives 0.375.
Vector3 Spline::Evaluate(int segment, float t) const {
  const int n = pointCount();
  if (n == 0) return Vector3(0.0f);
  if (n == 1) return points_[0];
  const Vector3& p0 = PointAt(segment - 1);
  const Vector3& p1 = PointAt(segment);
  const Vector3& p2 = PointAt(segment + 1);
  const Vector3& p3 = PointAt(segment + 2);
  const float t2 = t * t, t3 = t2 * t;
  // Uniform Catmull-Rom: tangents are half the chord of the neighbours.
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

void Spline::Sample(std::vector<Vector3>& out) const {
  out.clear();
  const int n = pointCount();
  if (n == 0) return;
  if (n == 1) {
    out.push_back(points_[0]);
    return;
  }
  const int samples = samplesPerSegment();
  const int segments = segmentCount();
  // k stops before `samples`, so a joint is emitted once, by the segment it starts. Three points
  // at 8 samples give 17 points open and 24 closed.
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < samples; ++k) out.push_back(Evaluate(s, static_cast<float>(k) / static_cast<float>(samples)));
  if (!closed_) out.push_back(points_.back());
}

}  // namespace engine
