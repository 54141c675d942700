#pragma once
// Ear clipping of a flat outline in the x–y plane. Used to fill outlines (a spline drawn filled, a 2D
// polygon shown as a mesh); any winding is accepted and every triangle comes out clockwise, the
// engine's front face.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Signed area by the shoelace formula: positive for a counter-clockwise outline, 0 when empty.
float PolygonArea(std::span<const Vector2> points);

// Whether P lies inside triangle A, B, C or on one of its edges (the triangle counter-clockwise).
bool PointInTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& p);

// Whether the corner ring[v] of the counter-clockwise index ring (its first `n` entries) can be cut
// off as the triangle ring[u], ring[v], ring[w]: convex, and no other remaining point inside.
bool IsEar(std::span<const Vector2> points, int u, int v, int w, int n, std::span<const int> ring);

// Triangle indices into `points` (3 per triangle, each clockwise), into `out` (cleared first). Fewer
// than 3 points give none. An outline that cannot be cut up completely (it crosses or touches itself,
// or has repeated points) gives the triangles found before the cutting got stuck; the work is bounded
// (at most about n² ear tests), so no input loops for ever. `ring` is scratch space: pass the same
// vector every frame and nothing is allocated once it has seen the largest outline.
void TriangulatePolygon(std::span<const Vector2> points, std::vector<int>& out, std::vector<int>& ring);
std::vector<int> TriangulatePolygon(std::span<const Vector2> points);

}  // namespace engine
