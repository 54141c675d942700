#pragma once
// Bullet's two-tree broadphase, with a way in for many objects at once. Internal to engine/physics.
#include <cstddef>
#include <vector>

#include "engine/physics/internal/bullet_include.h"

namespace engine::physics_detail {

// Alone, every object Bullet adds walks the tree down to insert itself and twice more to find what it
// touches, and again on its first bounds update (the tree keeps bounds as they were given, which the
// first update always outgrows by Bullet's contact threshold). Over a whole scene that is several walks
// per object, each deeper and further out of the cache as the scene grows. Inside a batch, objects are
// listed instead; the batch's end builds their subtree in one go (halving at the median, nodes made
// in the order a walk visits them), each leaf with the bounds its first update will want, and the next
// overlap pass finds all their pairs in one walk of the tree against itself.
class BatchedBroadphase final : public btDbvtBroadphase {
 public:
  explicit BatchedBroadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) {}

  // Objects added from here on wait for EndBatch, if there may be `upTo` of them: fewer than
  // kMinBatch go in one by one, as Bullet would have put them.
  void BeginBatch(size_t upTo);
  // Puts the batch into the tree. Its pairs are found in the next calculateOverlappingPairs.
  void EndBatch();

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

  static constexpr size_t kMinBatch = 256;

 private:
  struct Entry {
    btDbvtProxy* proxy;
    btScalar centre[3];
  };
  btDbvtNode* Build(Entry* begin, Entry* end, btDbvtNode* parent);

  bool batching_ = false;
  bool pairsPending_ = false;
  std::vector<Entry> batch_;  // kept: a scene's worth of room is reused by the next scene
};

}  // namespace engine::physics_detail
