#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material_2d.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
struct b2Transform;

namespace engine {

template <class T>
class Fields;
class Physics2DWorld;
class Rigidbody2D;

// Base of the 2D colliders. Moves with the nearest live Rigidbody2D on its object or a parent; without
// one it is static and follows its object's transform. Shapes are scaled by the object's x and y scale.
// A trigger collider is a sensor: it does not collide (2D trigger messages are not sent).
class Collider2D : public Behaviour {
 public:
  // Designer fields "offset" and "isTrigger"; each collider type adds its shape. The shared material
  // is set from code only. Values written directly are checked when the collider enters physics.
  static void Reflect(Fields<Collider2D>& f);

  ~Collider2D() override;

  // Shape offset in the object's local x–y plane. Default (0, 0).
  Vector2 offset() const { return offset_; }
  void SetOffset(const Vector2& offset);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);

  // Transient; nullptr when static or not in physics.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the world point lies inside the shape as physics last placed it.
  bool OverlapPoint(const Vector2& worldPoint) const;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  // Adds this collider's fixtures to `body`; `def` has friction, bounciness, sensor and density set.
  // `local` places the collider's frame (offset included) in the body; `scale` is the absolute x–y scale.
  virtual void AddFixtures(b2Body& body, const b2Transform& local, const Vector2& scale, b2FixtureDef& def,
                           std::vector<b2Fixture*>& out) = 0;
  // Runs the setters' checks on the shape as it stands, just before the collider enters physics.
  virtual void CheckShape() {}
  void MarkShapeDirty();
  std::string Describe(const char* type) const;

 private:
  friend class Physics2DWorld;
  Vector2 offset_{0.0f};
  bool isTrigger_ = false;
  std::optional<PhysicsMaterial2D> material_;
  Physics2DWorld* physics_ = nullptr;
  Rigidbody2D* body_ = nullptr;      // the body its fixtures are on, or nullptr when static
  b2Body* staticBody_ = nullptr;     // a static collider's own body
  std::vector<b2Fixture*> fixtures_;
  Vector2 placedPosition_{0.0f};     // the pose the fixtures were built for (relative to the body)
  float placedAngle_ = 0;
  Vector2 placedScale_{0.0f};
};

// A circle. Radius scaled by the larger of the x and y scale.
class CircleCollider2D final : public Collider2D {
 public:
  static void Reflect(Fields<CircleCollider2D>& f);  // "radius"
  // Default 0.5; must be positive and finite (a bad radius is logged and replaced by 0.5).
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void AddFixtures(b2Body& body, const b2Transform& local, const Vector2& scale, b2FixtureDef& def,
                   std::vector<b2Fixture*>& out) override;
  void CheckShape() override;

 private:
  float radius_ = 0.5f;
};

// A convex polygon given by its corner points in the object's local x–y plane, either winding. The
// points are kept exactly as set (they read back unchanged). Outlines with more corners than Box2D
// takes are split. A non-convex outline is logged as an error and collides as its convex hull; a
// degenerate one (fewer than 3 distinct points, or no area) is logged and has no shape.
class PolygonCollider2D final : public Collider2D {
 public:
  static void Reflect(Fields<PolygonCollider2D>& f);  // "points" (default: a unit square)
  PolygonCollider2D();
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::span<const Vector2> points);

 protected:
  void AddFixtures(b2Body& body, const b2Transform& local, const Vector2& scale, b2FixtureDef& def,
                   std::vector<b2Fixture*>& out) override;

 private:
  std::vector<Vector2> points_;
  int reportedProblem_ = 0;  // the outline problem last logged: one error per change, not per update
};

}  // namespace engine
