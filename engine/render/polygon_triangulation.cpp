#include "engine/render/polygon_triangulation.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

float PolygonArea(std::span<const Vector2> points) {
  const size_t n = points.size();
  float twice = 0;
  for (size_t p = n - 1, q = 0; q < n; p = q++) twice += points[p].x * points[q].y - points[q].x * points[p].y;
  return twice * 0.5f;
}

bool PointInTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& p) {
  return Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0 && Cross(b - a, p - a) >= 0;
}

// IsEar for a ring known to be in range (the triangulation's own).
static bool Ear(std::span<const Vector2> points, int u, int v, int w, int n, std::span<const int> ring) {
  const Vector2 a = points[static_cast<size_t>(ring[static_cast<size_t>(u)])];
  const Vector2 b = points[static_cast<size_t>(ring[static_cast<size_t>(v)])];
  const Vector2 c = points[static_cast<size_t>(ring[static_cast<size_t>(w)])];
  // Anything not strictly convex (a straight or reflex corner, a repeated point) is no ear.
  if (Cross(b - a, c - a) < std::numeric_limits<float>::denorm_min()) return false;
  for (int p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    if (PointInTriangle(a, b, c, points[static_cast<size_t>(ring[static_cast<size_t>(p)])])) return false;
  }
  return true;
}

bool IsEar(std::span<const Vector2> points, int u, int v, int w, int n, std::span<const int> ring) {
  // A caller's bad index is "no ear", never a read past either array.
  const auto inRing = [&](int i) { return i >= 0 && i < n; };
  if (n < 0 || static_cast<size_t>(n) > ring.size() || !inRing(u) || !inRing(v) || !inRing(w)) return false;
  for (int i = 0; i < n; ++i)
    if (ring[static_cast<size_t>(i)] < 0 || static_cast<size_t>(ring[static_cast<size_t>(i)]) >= points.size())
      return false;
  return Ear(points, u, v, w, n, ring);
}

void TriangulatePolygon(std::span<const Vector2> points, std::vector<int>& out, std::vector<int>& ring) {
  out.clear();
  const int n = static_cast<int>(points.size());
  if (n < 3) return;
  // Walk the outline counter-clockwise whatever its winding.
  ring.resize(points.size());
  const bool ccw = PolygonArea(points) > 0;
  for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;

  int nv = n;
  int count = 2 * nv;  // tries left before giving up: reset after every cut, so the work is bounded
  int v = nv - 1;
  while (nv > 2) {
    if (count-- <= 0) break;  // stuck: keep what was cut
    const int u = v >= nv ? 0 : v;
    v = u + 1 >= nv ? 0 : u + 1;
    const int w = v + 1 >= nv ? 0 : v + 1;
    if (Ear(points, u, v, w, nv, ring)) {
      out.push_back(ring[static_cast<size_t>(u)]);
      out.push_back(ring[static_cast<size_t>(v)]);
      out.push_back(ring[static_cast<size_t>(w)]);
      ring.erase(ring.begin() + v);
      --nv;
      count = 2 * nv;
    }
  }
  // Reversing the whole list turns every counter-clockwise triple clockwise (a partial result too, so
  // what could be cut still faces the viewer).
  std::reverse(out.begin(), out.end());
}

std::vector<int> TriangulatePolygon(std::span<const Vector2> points) {
  std::vector<int> out, ring;
  TriangulatePolygon(points, out, ring);
  return out;
}

}  // namespace engine
