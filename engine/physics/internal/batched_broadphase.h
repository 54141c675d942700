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

  // Proxies destroyed from here on leave their leaves in the tree until EndLeave, if `upTo` of them
  // may go and that is at least half of what is in the trees: EndLeave then builds the trees afresh
  // from what stays, which costs less than taking out every leaver on its own walk up the tree.
  void BeginLeave(size_t upTo);
  void EndLeave();

  // For the overlap world, where only trigger pairs are tested and the narrow phase reads exact poses:
  // an object that moved keeps its bounds while its shape still fits them, and is only kept off the
  // fixed tree (the trigger pass takes a pair in that tree for one that did not move). Outgrown, the
  // bounds are remade `slack` wider all round. Bullet's own update would rebuild the leaf, walk both
  // trees for new pairs and have the pair list checked again after every move, however small: a
  // pickup rocking on the ground would pay all that every step. `lo`..`hi`: the shape's bounds now.
  void UpdateLooseBounds(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btScalar slack,
                         btDispatcher* dispatcher);

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  static constexpr size_t kMinBatch = 256;

 private:
  struct Entry {
    btDbvtProxy* proxy;
    btScalar centre[3];
    btDbvtVolume volume;  // the leaf's
  };
  // A balanced subtree over the entries (reordered), its nodes made in the order a walk visits them.
  btDbvtNode* Build(Entry* begin, Entry* end, btDbvtNode* parent);
  // Puts the entries into `tree` beside what is there.
  void Plant(btDbvt& tree);
  // Frees every node of `tree`, the tree's proxies untouched.
  void Fell(btDbvt& tree);

  bool batching_ = false;
  bool pairsPending_ = false;
  bool leavingInBulk_ = false;
  // Kept: a scene's worth of room is reused by the next scene.
  std::vector<Entry> entries_;
  std::vector<btDbvtNode*> nodes_;
};

}  // namespace engine::physics_detail
