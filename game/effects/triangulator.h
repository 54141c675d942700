#pragma once
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace frostpick::Helpers {

// Ear-clipping triangulation of a flat outline (x–y), for meshes that show 2D shapes. Triangles come
// out clockwise (the engine's front face) whatever the outline's winding. The work itself is the
// engine's (engine/render/polygon_triangulation.h); this is the game's name for it.
class Triangulator {
 public:
  // Index triples into `m_points`; empty below 3 points. An outline that cannot be cut up completely
  // (it crosses or touches itself) gives the triangles that could be cut; it never loops for ever.
  static std::vector<int> Triangulate(std::span<const engine::Vector2> m_points);
  // Signed shoelace area, positive for counter-clockwise outlines, 0 for none.
  static float Area(std::span<const engine::Vector2> m_points);
  // Whether the corner V[v] of the ring V (first n entries) is an ear: convex, with no other point of
  // the ring inside the triangle V[u], V[v], V[w].
  static bool Snip(std::span<const engine::Vector2> m_points, int u, int v, int w, int n, std::span<const int> V);
  // P inside triangle A, B, C (counter-clockwise), edges included.
  static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 P);
};

}  // namespace frostpick::Helpers
