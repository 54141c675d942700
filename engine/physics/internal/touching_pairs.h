#pragma once
// The trigger pass's narrow phase. Internal to engine/physics.
#include "engine/physics/internal/bullet_include.h"

namespace engine::physics_detail {

// Two objects of the overlap world that touch.
struct TouchingPair {
  const btCollisionObject* a;
  const btCollisionObject* b;
};

// The narrow phase over the overlap world's pairs, but only those with a side that moved: a pair both
// of whose objects sit in the broadphase's fixed tree has not moved for two steps, so
// neither side is awake and Bullet would skip it, after reading both objects (with every pickup of a
// big level resting in a trigger pair with the ground, that read is most of the pass). Spheres, boxes
// and capsules are tested in closed form (primitive_overlap.h); other shapes by Bullet's narrow phase
// and its manifolds. Lists the pairs, with an awake side, that touch. The overlap world's broadphase
// must be a btDbvtBroadphase.
struct TouchingPairs final : btOverlapCallback {
  TouchingPairs(btCollisionDispatcher& dispatcher, const btDispatcherInfo& info,
                btAlignedObjectArray<TouchingPair>& touching, btManifoldArray& scratch)
      : dispatcher(dispatcher), info(info), touching(touching), scratch(scratch) {}
  bool processOverlap(btBroadphasePair& pair) override;
  btCollisionDispatcher& dispatcher;
  const btDispatcherInfo& info;
  btAlignedObjectArray<TouchingPair>& touching;
  btManifoldArray& scratch;
};

}  // namespace engine::physics_detail
