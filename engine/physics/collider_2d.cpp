/*
 * Keeps 2D colliders in step with the Box2D world. The setters store a value and, while the
 * collider is registered, have the physics world rebuild its fixtures; before that they only store
 * it. Enabling checks the shape, registers the collider and then notifies the hook. The derived
 * types turn their local shape into fixtures in AddFixtures, applying offset and scale first and
 * the body-relative transform last.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/physics/collider_enabled_hook.h"
#include "engine/physics/internal/physics_2d_detail.h"
#include "engine/physics/physics_2d_world.h"
#include "engine/physics/internal/polygon_outline.h"

namespace engine {

using physics_detail::ToB2;

void Collider2D::Reflect(Fields<Collider2D>& f) {
  f.Field("offset", &Collider2D::offset_).Field("isTrigger", &Collider2D::isTrigger_);
}
void CircleCollider2D::Reflect(Fields<CircleCollider2D>& f) { f.Field("radius", &CircleCollider2D::radius_); }
void PolygonCollider2D::Reflect(Fields<PolygonCollider2D>& f) { f.Field("points", &PolygonCollider2D::points_); }

// The derived part is already gone here, so Remove must not reach AddFixtures, which is pure in
// this class.
Collider2D::~Collider2D() {
  if (physics_) physics_->Remove(*this);
}

std::string Collider2D::Describe(const char* type) const {
  return std::string(type) + " on '" + (attached() ? gameObject().name() : std::string("(no object)")) + "'";
}

// CheckShape comes first because reflected fields are written without going through the setters.
void Collider2D::OnEnable() {
  CheckShape();
  Physics2DWorld::Of(World::Current()).Add(*this);
  NotifyColliderEnabled(World::Current());
}

// Uses the stored world rather than World::Current(), so removal does not depend on which world is
// current.
void Collider2D::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

void Collider2D::MarkShapeDirty() {
  if (physics_) physics_->Rebuild(*this);
}

void Collider2D::SetOffset(const Vector2& offset) {
  offset_ = offset;
  MarkShapeDirty();
}

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  MarkShapeDirty();
}

void Collider2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  MarkShapeDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_; }

// A polygon may own several fixtures, so a hit in one is enough; with no fixtures the answer is
// false.
bool Collider2D::OverlapPoint(const Vector2& worldPoint) const {
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(worldPoint))) return true;
  return false;
}

void CircleCollider2D::CheckShape() {
  if (!std::isfinite(radius_) || radius_ <= 0) SetRadius(radius_);
}

void CircleCollider2D::SetRadius(float radius) {
  // The isfinite test is needed for NaN, which would pass `radius <= 0` as false.
  if (!std::isfinite(radius) || radius <= 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(radius));
    Log::Error(Describe("CircleCollider2D") + ": radius must be positive, got " + buf + "; using 0.5");
    radius = 0.5f;
  }
  radius_ = radius;
  MarkShapeDirty();
}

void CircleCollider2D::AddFixtures(b2Body& body, const b2Transform& local, const Vector2& scale, b2FixtureDef& def,
                                   std::vector<b2Fixture*>& out) {
  b2CircleShape circle;
  circle.m_p = b2Mul(local, ToB2(offset() * scale));
  // Radius 0.5 at scale (2, 3) gives 1.5; at scale (0, 0) the floor keeps it at 0.001.
  circle.m_radius = std::max(radius_ * std::max(scale.x, scale.y), 1e-3f);
  // A pointer to a local is enough, as CreateFixture clones the shape.
  def.shape = &circle;
  out.push_back(body.CreateFixture(&def));
}

PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
  points_.assign(points.begin(), points.end());
  MarkShapeDirty();
}

void PolygonCollider2D::AddFixtures(b2Body& body, const b2Transform& local, const Vector2& scale, b2FixtureDef& def,
                                    std::vector<b2Fixture*>& out) {
  std::vector<Vector2> placed;
  placed.reserve(points_.size());
  // The offset is scaled too: x 0.5 with offset 1 at scale 2 lands at 3.
  for (const Vector2& p : points_) placed.push_back((p + offset()) * scale);
  // The outline is judged after scaling, so a valid square at x scale 0 has no area.
  const PolygonOutline outline = CheckPolygonOutline(placed);
  const int problem = static_cast<int>(outline.problem);
  // Rebuilds with the same problem stay silent; a change of problem is stored even when nothing is
  // logged, so one that returns is logged again.
  if (problem != reportedProblem_) {
    reportedProblem_ = problem;
    if (outline.problem == PolygonOutline::Problem::NonConvex)
      Log::Error(Describe("PolygonCollider2D") + ": points are not a convex outline; it collides as their convex hull");
    else if (outline.problem == PolygonOutline::Problem::Degenerate)
      Log::Error(Describe("PolygonCollider2D") + ": points need at least 3 distinct corners around an area (got " +
                 std::to_string(points_.size()) + " points); it has no shape");
  }
  for (const std::vector<Vector2>& piece : SplitConvexOutline(outline.convex, b2_maxPolygonVertices)) {
    // Relies on SplitConvexOutline keeping each piece within b2_maxPolygonVertices; a larger one
    // would overrun this array.
    b2Vec2 corners[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) corners[i] = b2Mul(local, ToB2(piece[i]));
    b2PolygonShape polygon;
    polygon.Set(corners, static_cast<int32>(piece.size()));
    def.shape = &polygon;
    out.push_back(body.CreateFixture(&def));
  }
}

}  // namespace engine
