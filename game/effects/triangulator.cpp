/*
 * Passes each call straight to the engine's polygon functions, keeping no state and adding no
 * checks.
 */
#include "game/effects/triangulator.h"

#include "engine/render/polygon_triangulation.h"

namespace frostpick::Helpers {

std::vector<int> Triangulator::Triangulate(std::span<const engine::Vector2> m_points) {
  return engine::TriangulatePolygon(m_points);
}

float Triangulator::Area(std::span<const engine::Vector2> m_points) { return engine::PolygonArea(m_points); }

// u, v and w are positions in the ring V, whose entries are in turn indices into m_points.
bool Triangulator::Snip(std::span<const engine::Vector2> m_points, int u, int v, int w, int n, std::span<const int> V) {
  return engine::IsEar(m_points, u, v, w, n, V);
}

bool Triangulator::InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 P) {
  return engine::PointInTriangle(A, B, C, P);
}

}  // namespace frostpick::Helpers
