#include "engine/physics/internal/bulk_entry.h"

#include "engine/physics/internal/fast_paths.h"
#include "engine/physics/internal/physics_proxies.h"

namespace engine::physics_detail {

// Written against Bullet 3.24: PairCache skips btHashedOverlappingPairCache's per-object pair removal
// when the pairs went beforehand, which holds only while Bullet calls nothing else of the cache for a
// leaving object. Another Bullet: look again before trusting it.
static_assert(BT_BULLET_VERSION == 324, "bulk_entry.cpp was written against Bullet 3.24");

void PairCache::RemovePairsOfLeaving(btDispatcher* dispatcher) {
  struct Leaving final : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
      // One leaver is enough to condemn a pair; Bullet removes a pair when this returns true.
      return static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getUserIndex2() == kLeaving ||
             static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getUserIndex2() == kLeaving;
    }
  } leaving;
  processAllOverlappingPairs(&leaving, dispatcher);
}

void EnterBullet(BulletState& bt, std::vector<BodyProxy*>& bodies, std::vector<ColliderProxy*>& colliders) {
  bt.broadphase.BeginBatch(bodies.size() + colliders.size());
  bt.queryBroadphase.BeginBatch(colliders.size());
  for (BodyProxy* b : bodies) {
    // The flag decides, not the list: it is cleared on first sight, so a body listed twice is
    // added once.
    if (!b->addQueued) continue;  // released meanwhile (it waits in the graveyard)
    b->addQueued = false;
    if (b->active && !b->leaving && !b->body->isInWorld()) bt.dynamics.addRigidBody(b->body.get());
  }
  for (ColliderProxy* p : colliders) {
    if (!p->addQueued) continue;
    p->addQueued = false;
    if (p->leaving) continue;
    if (p->inDynamicsWorld && !InBullet(p->solid.get()))
      bt.dynamics.addCollisionObject(p->solid.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    if (p->inQueryWorld && !InBullet(&p->query)) {
      const QueryTag tag = QueryTag::Of(*p);
      bt.query.addCollisionObject(&p->query, static_cast<int>(tag.group), static_cast<int>(tag.body));
    }
  }
  bt.broadphase.EndBatch();
  bt.queryBroadphase.EndBatch();
  // Sized after the adds, so the count already includes the bodies that just entered.
  if (!bodies.empty()) bt.solver.MakeRoom(bt.dynamics.getNonStaticRigidBodies().size());
  bodies.clear();
  colliders.clear();
}

namespace {

// What leaving is on Bullet's own path: one object at a time, each removal searching the pair caches
// and the list of moving bodies.
void LeaveOneByOne(BulletState& bt, std::vector<BodyProxy*>& bodies, std::vector<ColliderProxy*>& colliders) {
  for (BodyProxy* b : bodies) {
    if (b->body->isInWorld()) bt.dynamics.removeRigidBody(b->body.get());
    b->leaving = false;
    b->addQueued = false;
    b->active = false;
  }
  for (ColliderProxy* p : colliders) {
    if (p->inDynamicsWorld && InBullet(p->solid.get())) bt.dynamics.removeCollisionObject(p->solid.get());
    if (p->inQueryWorld && InBullet(&p->query)) bt.query.removeCollisionObject(&p->query);
    p->inDynamicsWorld = p->inQueryWorld = false;
    p->leaving = false;
    p->addQueued = false;
  }
  bodies.clear();
  colliders.clear();
}

}  // namespace

void LeaveBullet(BulletState& bt, std::vector<BodyProxy*>& bodies, std::vector<ColliderProxy*>& colliders) {
  if (colliders.empty() && bodies.empty()) return;
  if (!Switches().bulkLeave) {
    LeaveOneByOne(bt, bodies, colliders);
    return;
  }
  for (ColliderProxy* p : colliders) {
    if (p->inDynamicsWorld && InBullet(p->solid.get())) p->solid->setUserIndex2(kLeaving);
    if (p->inQueryWorld && InBullet(&p->query)) p->query.setUserIndex2(kLeaving);
  }
  for (BodyProxy* b : bodies)
    if (b->body->isInWorld()) b->body->setUserIndex2(kLeaving);
  // One pass over each pair cache for all of them, not one per object.
  bt.pairs.RemovePairsOfLeaving(&bt.dispatcher);
  bt.queryPairs.RemovePairsOfLeaving(&bt.queryDispatcher);
  bt.pairs.pairsAlreadyRemoved = bt.queryPairs.pairsAlreadyRemoved = true;
  // Bullet's list of moving bodies is searched from the front for every body removed: filter it once.
  btAlignedObjectArray<btRigidBody*>& moving = bt.dynamics.getNonStaticRigidBodies();
  int kept = 0;
  for (int i = 0; i < moving.size(); ++i)
    if (moving[i]->getUserIndex2() != kLeaving) moving[kept++] = moving[i];
  moving.resize(kept);
  bt.broadphase.BeginLeave(bodies.size() + colliders.size());
  bt.queryBroadphase.BeginLeave(colliders.size());
  for (BodyProxy* b : bodies) {
    if (b->body->isInWorld()) bt.dynamics.btCollisionWorld::removeCollisionObject(b->body.get());
    b->body->setUserIndex2(-1);
    b->leaving = false;
    b->addQueued = false;
    b->active = false;
  }
  for (ColliderProxy* p : colliders) {
    if (p->inDynamicsWorld && InBullet(p->solid.get())) bt.dynamics.removeCollisionObject(p->solid.get());
    if (p->inQueryWorld && InBullet(&p->query)) bt.query.removeCollisionObject(&p->query);
    p->inDynamicsWorld = p->inQueryWorld = false;
    if (p->solid) p->solid->setUserIndex2(-1);
    p->query.setUserIndex2(-1);
    p->leaving = false;
    p->addQueued = false;
  }
  bt.broadphase.EndLeave();
  bt.queryBroadphase.EndLeave();
  bt.pairs.pairsAlreadyRemoved = bt.queryPairs.pairsAlreadyRemoved = false;
  bodies.clear();
  colliders.clear();
}

}  // namespace engine::physics_detail
