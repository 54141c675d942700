#include "engine/physics/internal/batched_broadphase.h"

#include <algorithm>
#include <limits>

namespace engine::physics_detail {
namespace {

// Bullet keeps each stage's proxies on a doubly linked list; a new one goes in front.
void PushFront(btDbvtProxy* proxy, btDbvtProxy*& list) {
  proxy->links[0] = nullptr;
  proxy->links[1] = list;
  if (list) list->links[0] = proxy;
  list = proxy;
}

btDbvtNode* NewNode(btDbvtNode* parent) {
  auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  node->parent = parent;
  return node;
}

}  // namespace

void BatchedBroadphase::BeginBatch(size_t upTo) {
  batching_ = upTo >= kMinBatch;
  batch_.clear();
}

btBroadphaseProxy* BatchedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  if (!batching_)
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
  // As Bullet makes it, minus the tree: EndBatch puts it there.
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
      btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->stage = m_stageCurrent;
  proxy->m_uniqueId = ++m_gid;
  proxy->leaf = nullptr;
  PushFront(proxy, m_stageRoots[m_stageCurrent]);
  const btVector3 centre = (aabbMin + aabbMax) * btScalar(0.5);
  batch_.push_back({proxy, {centre.x(), centre.y(), centre.z()}});
  return proxy;
}

void BatchedBroadphase::EndBatch() {
  batching_ = false;
  if (batch_.empty()) return;
  btDbvt& tree = m_sets[0];
  btDbvtNode* built = Build(batch_.data(), batch_.data() + batch_.size(), nullptr);
  if (tree.m_root) {
    // Beside what was there: the tree's own passes rebalance the top over the next steps.
    btDbvtNode* root = NewNode(nullptr);
    root->childs[0] = tree.m_root;
    root->childs[1] = built;
    tree.m_root->parent = built->parent = root;
    Merge(root->childs[0]->volume, built->volume, root->volume);
    built = root;
  }
  tree.m_root = built;
  tree.m_leaves += static_cast<int>(batch_.size());
  batch_.clear();
  pairsPending_ = true;
}

btDbvtNode* BatchedBroadphase::Build(Entry* begin, Entry* end, btDbvtNode* parent) {
  btDbvtNode* node = NewNode(parent);
  if (end - begin == 1) {
    // The bounds the first update gives: Bullet's contact threshold around the object, and the tree's
    // margin around that, so that update (and small moves after it) find the leaf big enough.
    btDbvtProxy* proxy = begin->proxy;
    const btScalar grow = gContactBreakingThreshold + gDbvtMargin;
    const btVector3 around(grow, grow, grow);
    node->volume = btDbvtVolume::FromMM(proxy->m_aabbMin - around, proxy->m_aabbMax + around);
    node->childs[1] = nullptr;  // a leaf
    node->data = proxy;
    proxy->leaf = node;
    return node;
  }
  btScalar lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = std::numeric_limits<btScalar>::max();
    hi[k] = std::numeric_limits<btScalar>::lowest();
  }
  for (const Entry* e = begin; e != end; ++e)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], e->centre[k]);
      hi[k] = std::max(hi[k], e->centre[k]);
    }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
  Entry* middle = begin + (end - begin) / 2;
  std::nth_element(begin, middle, end, [axis](const Entry& a, const Entry& b) { return a.centre[axis] < b.centre[axis]; });
  node->childs[0] = Build(begin, middle, node);
  node->childs[1] = Build(middle, end, node);
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

void BatchedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  if (!pairsPending_) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    return;
  }
  // Bullet's deferred mode: the moving tree against the fixed one and against itself, in one walk each.
  pairsPending_ = false;
  m_deferedcollide = true;
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  m_deferedcollide = false;
}

}  // namespace engine::physics_detail
