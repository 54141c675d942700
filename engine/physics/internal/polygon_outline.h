#pragma once
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What physics can make of a polygon outline given as points.
struct PolygonOutline {
  enum class Problem { None, NonConvex, Degenerate };
  Problem problem = Problem::None;
  // Counter-clockwise, near-duplicate points merged; the convex hull when the outline was not convex;
  // empty when degenerate (fewer than 3 distinct points, or no area).
  std::vector<Vector2> convex;
};

// Checks an outline (either winding) for use as a solid polygon.
PolygonOutline CheckPolygonOutline(std::span<const Vector2> points);

// Cuts a convex counter-clockwise outline into fans of at most `maxVertices` corners (at least 3).
std::vector<std::vector<Vector2>> SplitConvexOutline(std::span<const Vector2> convex, int maxVertices);

}  // namespace engine
