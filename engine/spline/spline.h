#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

enum class SplineSpace { Local, World };

// A smooth curve through control points (Catmull-Rom: it passes through every point), open or closed.
// The points are kept in the object's local space; the World forms convert through its transform as it
// is at the call. A SplineRenderer draws it, a SplinePolygonCollider2D fills a 2D polygon collider from it.
//
// Indices outside the point list are logged as an error naming the object and change nothing.
class Spline final : public Component {
 public:
  // Designer fields "points" (local), "closed" (default false), "samplesPerSegment" (default 8, 1 to 64).
  static void Reflect(Fields<Spline>& f);

  int pointCount() const { return static_cast<int>(points_.size()); }
  const std::vector<Vector3>& points() const { return points_; }
  Vector3 GetPoint(int index, SplineSpace space = SplineSpace::Local) const;
  // Replaces every control point (no allocation when the count does not grow).
  void SetPoints(std::span<const Vector3> points, SplineSpace space = SplineSpace::Local);
  // Moves one point.
  void SetPoint(int index, const Vector3& position, SplineSpace space = SplineSpace::Local);
  // Inserts before `index` (pointCount() appends).
  void InsertPoint(int index, const Vector3& position, SplineSpace space = SplineSpace::Local);
  void AddPoint(const Vector3& position, SplineSpace space = SplineSpace::Local) {
    InsertPoint(pointCount(), position, space);
  }
  void RemovePoint(int index);
  void Clear();

  bool closed() const { return closed_; }
  void SetClosed(bool closed);
  int samplesPerSegment() const;
  void SetSamplesPerSegment(int samples);

  // The curve at parameter t of segment `segment` (0 ≤ t ≤ 1; segment i runs from point i to i + 1,
  // the last one of a closed spline back to point 0). Local space.
  Vector3 Evaluate(int segment, float t) const;
  int segmentCount() const;
  // The curve as a polyline in local space, into `out` (cleared first): samplesPerSegment points per
  // segment; an open spline ends on its last point, a closed one stops short of repeating its first.
  void Sample(std::vector<Vector3>& out) const;

  // Grows on every change of the points or the settings, so that drawers rebuild only when it moved.
  // Fields written directly (content files) are seen through the first version, 1.
  uint64_t version() const { return version_; }

 private:
  bool CheckIndex(int index, int limit, const char* what) const;
  Vector3 ToLocal(const Vector3& p, SplineSpace space) const;
  const Vector3& PointAt(int index) const;  // wraps when closed, clamps when open

  std::vector<Vector3> points_;
  bool closed_ = false;
  int32_t samplesPerSegment_ = 8;
  uint64_t version_ = 1;
};

}  // namespace engine
