#pragma once
// What the physics world keeps per collider and per body. Internal to engine/physics.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/internal/batched_broadphase.h"
#include "engine/physics/internal/contact_pools.h"
#include "engine/physics/internal/bullet_include.h"
#include "engine/physics/internal/presized_solver.h"
#include "engine/physics/internal/touching_pairs.h"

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

inline bool InBullet(const btCollisionObject* o) { return o && o->getBroadphaseHandle() != nullptr; }

// Where a proxy sits in the list that owns it, so it leaves that list in constant time.
inline constexpr size_t kNoSlot = static_cast<size_t>(-1);

struct ColliderProxy {
  Collider* collider = nullptr;
  ObjectId id;
  uint64_t sequence = 0;  // the collider's creationSequence, at hand for the trigger pass
  size_t slot = kNoSlot;
  bool queryAwake = false;  // its overlap twin was woken for this step's overlap test
  bool leaving = false;     // marked for FlushLeaving
  bool addQueued = false;   // listed for FlushAdds
  // Bullet's objects are kept while the collider is switched off (a pooled pickup comes back often) and
  // freed with the collider; only a change of size or scale makes a new shape.
  std::unique_ptr<btCollisionShape> shape;
  // Solid static colliders live in the dynamics world; solid body colliders are children of the
  // body's compound shape; triggers are in neither. Made the first time the collider is static.
  std::unique_ptr<btCollisionObject> solid;
  // Every collider has a twin in the overlap world, where only pairs with a trigger are tested. Kept
  // in here, beside what moving it reads, not on its own in the heap.
  btCollisionObject query;
  BodyProxy* body = nullptr;
  btTransform localToBody = btTransform::getIdentity();
  // The shape's bounds about its own origin, margin included, kept with the shape: a moved twin's
  // bounds are worked out from them without reading the shape. A sphere's (centred) do not turn with it.
  btVector3 shapeLo{0, 0, 0};
  btVector3 shapeHi{0, 0, 0};
  bool shapeRound = false;
  Vector3 shapeScale{0.0f};
  int layer = 0;
  bool trigger = false;
  bool shapeDirty = true;  // sizes changed: make a new shape when it is next placed
  bool refilter = false;   // layer rules changed: put it into Bullet again so its pairs are refiltered
  bool rebuilt = false;    // rebuilt since the last trigger pass: it may move with another body now
  bool inDynamicsWorld = false;
  bool inQueryWorld = false;
};

// What the overlap world's filter asks of a twin, kept in its broadphase proxy's filter fields (that
// world filters by nothing else), so that the filter reads only the two proxies the tree walk hands it,
// not the twins and their records, which a big scene's first step finds out of the cache. The group
// holds the layer (bits 0-5; kNoLayer for one outside 0-31, which collides with everything), whether it
// is a trigger and whether it moves with a body; the mask holds that body's slot in the object table,
// which no two live bodies share.
struct QueryTag {
  static constexpr unsigned kLayerBits = 0x3fu;
  static constexpr unsigned kNoLayer = 32;
  static constexpr unsigned kTrigger = 1u << 6;
  static constexpr unsigned kOnBody = 1u << 7;
  unsigned group = 0;
  unsigned body = 0;
  static QueryTag Of(const ColliderProxy& p);
  static QueryTag Of(const btBroadphaseProxy& proxy) {
    return {static_cast<unsigned>(proxy.m_collisionFilterGroup), static_cast<unsigned>(proxy.m_collisionFilterMask)};
  }
  int layer() const { return static_cast<int>(group & kLayerBits); }
  bool trigger() const { return group & kTrigger; }
  bool onBody() const { return group & kOnBody; }
};

// Bullet calls this for every body that moved in a step: the write-back visits those only.
struct MovedBodies final : btMotionState {
  BodyProxy* proxy = nullptr;
  std::vector<BodyProxy*>* moved = nullptr;
  const uint64_t* step = nullptr;  // the world's step count
  // Kinematic bodies are read back through the motion state as Bullet saves their step: hand it the
  // pose the body already has, so a move set on the body stands.
  void getWorldTransform(btTransform& pose) const override;
  void setWorldTransform(const btTransform& pose) override;
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  ObjectId id;
  size_t slot = kNoSlot;
  uint64_t movedStep = 0;    // the step it was last listed for the write-back
  bool requested = false;    // listed for a MovePosition or MoveRotation
  bool leaving = false;      // marked for FlushLeaving
  bool addQueued = false;    // listed for FlushAdds
  MovedBodies motion;
  std::vector<ColliderProxy*> attached;  // every collider moving with this body (solid or trigger)
  // Kept while the body is switched off, freed with the Rigidbody.
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // made when first needed (RebuildBody), then refilled in place
  std::vector<ColliderProxy*> solids;  // solid colliders, in the compound's child order when it has one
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

// Bullet's pair cache, but when many objects leave at once their pairs are removed in one pass over
// the cache beforehand (RemovePairsOf), and the pass Bullet makes over every pair for each object that
// leaves is skipped: what makes removing N objects cost N × pairs.
struct PairCache final : btHashedOverlappingPairCache {
  bool pairsAlreadyRemoved = false;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    if (!pairsAlreadyRemoved) btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
  }
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    if (!pairsAlreadyRemoved) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
  }
  // Removes every pair one of whose objects has userIndex2 == kLeaving.
  void RemovePairsOfLeaving(btDispatcher* dispatcher);
};

// Marks Bullet objects (userIndex2) that leave in the next bulk removal.
inline constexpr int kLeaving = 1;

// Bullet's own pools hold one element each: every manifold and algorithm comes from ContactPools.
inline btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1;
  return info;
}

// Bullet's objects for one PhysicsWorld: the dynamics world and the overlap world for triggers.
struct BulletState {
  btDefaultCollisionConfiguration config{PoolSizes()};
  ContactPools pools{config};  // both worlds', made before and gone after their dispatchers
  PooledDispatcher dispatcher{&config, pools};
  PairCache pairs;
  BatchedBroadphase broadphase{&pairs};
  PresizedSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PooledDispatcher queryDispatcher{&config, pools};
  PairCache queryPairs;
  BatchedBroadphase queryBroadphase{&queryPairs};
  btCollisionWorld query{&queryDispatcher, &queryBroadphase, &config};
  btEmptyShape empty;
  // Kept between steps for the trigger pass: the pairs that touch, and one pair's manifolds.
  btAlignedObjectArray<TouchingPair> touching;
  btManifoldArray manifolds;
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
