/*
 * Turns the collider's points into a triangle mesh and redoes it when they change. Update asks
 * IsDirty, which compares the points with the copy in `oldPoints_`, then calls Generate and takes
 * a new copy. Start also calls Generate but takes no copy, so the first Update builds once more.
 */
#include "game/effects/display_polygon_collider_2d.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/mesh.h"
#include "game/effects/triangulator.h"

namespace frostpick {
namespace {

// Rebuilding the mesh keeps the renderer's material when it already is `material`.
bool SameMaterial(const engine::Material* a, const engine::Material& b) {
  return a && a->name == b.name && a->color == b.color && a->lit == b.lit && a->transparent == b.transparent &&
         a->texture == b.texture;
}

}  // namespace

void DisplayPolygonCollider2D::Reflect(engine::Fields<DisplayPolygonCollider2D>& f) {
  f.Field("material", &DisplayPolygonCollider2D::material);
}

void DisplayPolygonCollider2D::Generate() {
  const auto* collider = GetComponent<engine::PolygonCollider2D>();
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!collider || !filter) return;
  const std::vector<engine::Vector2>& pts = collider->points();
  vertices_.clear();
  for (const engine::Vector2& p : pts) vertices_.emplace_back(p.x, p.y, 0.0f);
  // Triangle indices count into `vertices_`, which has the points in the collider's order, so both
  // must come from the same `pts`.
  triangles_ = Helpers::Triangulator::Triangulate(pts);
  // The mesh is this component's own; it is refilled in place rather than replaced, which is the same
  // to everything that draws it.
  if (!mesh_ || filter->sharedMesh() != mesh_) {
    mesh_ = std::make_shared<engine::Mesh>(gameObject().name() + " outline");
    filter->SetMesh(mesh_);
  }
  mesh_->SetVertices(vertices_);
  mesh_->SetTriangles(triangles_);
  if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer && !SameMaterial(renderer->sharedMaterial(), material))
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(material));
  // Counts finished builds only; a call that returns early for want of a collider or filter is not
  // counted.
  ++generated_;
}

bool DisplayPolygonCollider2D::IsDirty() const {
  const auto* collider = GetComponent<engine::PolygonCollider2D>();
  if (!hasOldPoints_) return true;
  if (!collider) return false;
  const std::vector<engine::Vector2>& pts = collider->points();
  if (pts.size() != oldPoints_.size()) return true;
  // Compared exactly and in order, so the smallest move of one point, or the same points listed
  // from another start, causes a rebuild.
  for (size_t i = 0; i < pts.size(); ++i)
    if (pts[i].x != oldPoints_[i].x || pts[i].y != oldPoints_[i].y) return true;
  return false;
}

void DisplayPolygonCollider2D::Update() {
  if (!IsDirty()) return;
  Generate();
  if (const auto* collider = GetComponent<engine::PolygonCollider2D>()) oldPoints_ = collider->points();
  hasOldPoints_ = true;
}

}  // namespace frostpick
