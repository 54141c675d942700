#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;

// The 2D physics of one World (Box2D underneath), created on first use and destroyed with the world.
// Steps in the same fixed step as the 3D physics: bodies moved to their transforms, joints built,
// static colliders moved, simulate, bodies written back.
class Physics2DWorld final : public WorldSubsystem {
 public:
  static Physics2DWorld& Of(World& world);

  Physics2DWorld();
  ~Physics2DWorld() override;
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  // m/s², default (0, -9.81).
  Vector2 gravity() const;
  void SetGravity(const Vector2& gravity);
  void Step(float dt);
  size_t bodyCount() const { return bodies_.size(); }
  size_t jointCount() const;

  // --- used by the 2D components ---
  void Add(Rigidbody2D& b);
  void Remove(Rigidbody2D& b);
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Rebuild(Collider2D& c);
  void Add(SpringJoint2D& j);
  void Remove(SpringJoint2D& j);
  void ApplyMass(Rigidbody2D& b);
  b2World& box2d() { return *world_; }

 private:
  void Attach(World& world);
  Rigidbody2D* FindBody(const Collider2D& c) const;
  void DestroyFixtures(Collider2D& c);
  void BuildJoint(SpringJoint2D& j);
  void DestroyJoint(SpringJoint2D& j);
  void DestroyJointsOf(const Rigidbody2D& b);

  World* owner_ = nullptr;
  int hook_ = 0;
  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<SpringJoint2D*> joints_;
};

}  // namespace engine
