#include "engine/physics/internal/polygon_outline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Points closer than this are one point (Box2D welds at half its linear slop, 0.0025).
constexpr float kWeld = 0.005f;
// Outlines with less area than this (square metres) cannot carry mass.
constexpr float kMinArea = 1e-6f;

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a * 0.5f;
}

std::vector<Vector2> Hull(std::vector<Vector2> p) {
  std::sort(p.begin(), p.end(), [](const Vector2& a, const Vector2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::vector<Vector2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k > 0 ? k - 1 : 0);
  return h;
}

}  // namespace

PolygonOutline CheckPolygonOutline(std::span<const Vector2> points) {
  PolygonOutline out;
  std::vector<Vector2> p;
  for (const Vector2& v : points) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      out.problem = PolygonOutline::Problem::Degenerate;
      return out;
    }
    if (p.empty() || glm::distance(p.back(), v) > kWeld) p.push_back(v);
  }
  while (p.size() > 1 && glm::distance(p.front(), p.back()) <= kWeld) p.pop_back();
  std::vector<Vector2> hull = p.size() >= 3 ? Hull(p) : std::vector<Vector2>{};
  if (hull.size() < 3 || std::abs(SignedArea(hull)) < kMinArea) {
    out.problem = PolygonOutline::Problem::Degenerate;
    return out;
  }
  // An outline that crosses itself can have no net area, or wind the wrong way round in parts.
  const float area = SignedArea(p);
  bool convex = std::abs(area) >= kMinArea;
  if (area < 0) std::reverse(p.begin(), p.end());
  // Convex when every corner turns left (straight corners are dropped).
  std::vector<Vector2> corners;
  for (size_t i = 0; i < p.size() && convex; ++i) {
    const Vector2& prev = p[(i + p.size() - 1) % p.size()];
    const Vector2& next = p[(i + 1) % p.size()];
    const float turn = Cross(prev, p[i], next);
    if (turn < -1e-7f) convex = false;
    if (turn > 1e-7f) corners.push_back(p[i]);
  }
  if (convex) {
    // A simple outline turns once around; one that winds more often crosses itself.
    float winding = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
      const Vector2 a = corners[(i + 1) % corners.size()] - corners[i];
      const Vector2 b = corners[(i + 2) % corners.size()] - corners[(i + 1) % corners.size()];
      winding += std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
    }
    convex = std::abs(winding - 6.2831853f) < 0.01f;
  }
  if (!convex) {
    out.problem = PolygonOutline::Problem::NonConvex;
    corners = std::move(hull);
  }
  out.convex = std::move(corners);
  return out;
}

std::vector<std::vector<Vector2>> SplitConvexOutline(std::span<const Vector2> convex, int maxVertices) {
  std::vector<std::vector<Vector2>> pieces;
  const size_t n = convex.size();
  const size_t m = static_cast<size_t>(std::max(maxVertices, 3));
  if (n < 3) return pieces;
  // Fans from corner 0, each sharing its last edge with the next.
  for (size_t start = 1; start + 1 < n; start += m - 2) {
    std::vector<Vector2> piece{convex[0]};
    for (size_t i = start; i < n && piece.size() < m; ++i) piece.push_back(convex[i]);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace engine
