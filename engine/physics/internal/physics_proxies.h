#pragma once
// What the physics world keeps per collider and per body. Internal to engine/physics.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/internal/bullet_include.h"

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  ObjectId id;
  // Bullet's objects are kept while the collider is switched off (a pooled pickup comes back often) and
  // freed with the collider; only a change of size or scale makes a new shape.
  std::unique_ptr<btCollisionShape> shape;
  // Solid static colliders live in the dynamics world; solid body colliders are children of the
  // body's compound shape; triggers are in neither. Made the first time the collider is static.
  std::unique_ptr<btCollisionObject> solid;
  // Every collider has a twin in the overlap world, where only pairs with a trigger are tested.
  std::unique_ptr<btCollisionObject> query;
  BodyProxy* body = nullptr;
  btTransform localToBody = btTransform::getIdentity();
  Vector3 shapeScale{0.0f};
  int layer = 0;
  bool trigger = false;
  bool shapeDirty = true;  // sizes changed: make a new shape when it is next placed
  bool refilter = false;   // layer rules changed: put it into Bullet again so its pairs are refiltered
  bool inDynamicsWorld = false;
  bool inQueryWorld = false;
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  ObjectId id;
  // Kept while the body is switched off, freed with the Rigidbody.
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // refilled in place whenever the solids change
  std::vector<ColliderProxy*> solids;  // solid colliders in the compound, in child order
  btTransform written = btTransform::getIdentity();   // the transform's pose as last read or written
  btTransform bodyPose = btTransform::getIdentity();  // the body's pose when it was last written back
  int layer = 0;
  bool active = false;  // in the dynamics world (false while its object is switched off)
  bool hasMove = false;
  bool hasTurn = false;
  btVector3 moveTarget{0, 0, 0};
  btQuaternion turnTarget = btQuaternion::getIdentity();
  btVector3 moveVelocity{0, 0, 0};  // the part of the velocity that MovePosition added for this step
  btQuaternion frozenOrientation = btQuaternion::getIdentity();
};

// Bullet's objects for one PhysicsWorld: the dynamics world and the overlap world for triggers.
struct BulletState {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  btCollisionDispatcher queryDispatcher{&config};
  btDbvtBroadphase queryBroadphase;
  btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};
  btEmptyShape empty;
  struct DynamicsFilter : btOverlapFilterCallback {
    const engine::PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  } dynamicsFilter;
  struct QueryFilter : btOverlapFilterCallback {
    const engine::PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  } queryFilter;
};

// What a Bullet object's user pointer refers to.
enum UserKind : int { kUserCollider = 1, kUserBody = 2 };

}  // namespace engine::physics_detail
