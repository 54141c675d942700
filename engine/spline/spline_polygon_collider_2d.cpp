/*
 * Copies the sampled spline into the polygon collider as a flat outline, skipping the work while
 * the spline's version is unchanged.
 */
#include "engine/spline/spline_polygon_collider_2d.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"

namespace engine {

void SplinePolygonCollider2D::Refresh() {
  const Spline* spline = GetComponent<Spline>();
  auto* collider = GetComponent<PolygonCollider2D>();
  if (!spline || !collider || spline->version() == filledVersion_) return;
  filledVersion_ = spline->version();
  spline->Sample(samples_);
  outline_.clear();
  for (const Vector3& p : samples_) {
    const Vector2 q(p.x, p.y);
    if (outline_.empty() || glm::length(q - outline_.back()) > 1e-6f) outline_.push_back(q);
  }
  // A curve that returns to its start would otherwise hold that point at both ends of the outline.
  if (outline_.size() > 1 && glm::length(outline_.front() - outline_.back()) <= 1e-6f) outline_.pop_back();
  collider->SetPoints(outline_);
}

}  // namespace engine
