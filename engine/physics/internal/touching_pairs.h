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
// `pairs` is the pair cache's array, which the pass walks in order. With `fetchAhead`, each pair's
// proxies, objects and shapes are fetched a few pairs ahead, so that a big level's cache misses
// overlap; worth it only when many pairs have a side that moved (in a resting scene the pass reads
// little but the proxies, in an order the hardware already fetches well).
struct TouchingPairs final : btOverlapCallback {
  TouchingPairs(btCollisionDispatcher& dispatcher, const btDispatcherInfo& info,
                btAlignedObjectArray<TouchingPair>& touching, btManifoldArray& scratch,
                const btBroadphasePairArray& pairs, bool fetchAhead)
      : dispatcher(dispatcher), info(info), touching(touching), scratch(scratch),
        pairsBegin(fetchAhead && pairs.size() ? &pairs[0] : nullptr),
        pairsEnd(pairsBegin ? pairsBegin + pairs.size() : nullptr) {}
  bool processOverlap(btBroadphasePair& pair) override;
  btCollisionDispatcher& dispatcher;
  const btDispatcherInfo& info;
  btAlignedObjectArray<TouchingPair>& touching;
  btManifoldArray& scratch;
  const btBroadphasePair* pairsBegin;
  const btBroadphasePair* pairsEnd;

 private:
  void FetchAhead(const btBroadphasePair& pair) const;
};

}  // namespace engine::physics_detail
