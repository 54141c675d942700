#include "engine/physics/internal/batched_broadphase.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "engine/physics/internal/fast_paths.h"

namespace engine::physics_detail {

// Written against Bullet 3.24: it builds btDbvt trees and fills btDbvtBroadphase's stage lists itself,
// through fields Bullet only uses inside its own files. Another Bullet may lay them out or use them
// differently: these stop the build so that the code is looked at again before it is trusted.
static_assert(BT_BULLET_VERSION == 324, "batched_broadphase.cpp was written against Bullet 3.24");
static_assert(btDbvtBroadphase::STAGECOUNT == 2 && btDbvtBroadphase::FIXED_SET == 1);
// The node's bounds, then its parent and its children's pointers (8-byte pointers: 56, 32, 40; the
// browser build's 4-byte ones: 44, 32, 36).
static_assert(sizeof(btDbvtNode) == 32 + 3 * sizeof(void*) && offsetof(btDbvtNode, parent) == 32 &&
              offsetof(btDbvtNode, childs) == 32 + sizeof(void*));
static_assert(std::is_same_v<decltype(btDbvtProxy::links), btDbvtProxy* [2]> &&
              std::is_same_v<decltype(btDbvtProxy::leaf), btDbvtNode*> && std::is_same_v<decltype(btDbvtProxy::stage), int>);
static_assert(std::is_same_v<decltype(btDbvtBroadphase::m_sets), btDbvt[2]> &&
              std::is_same_v<decltype(btDbvtBroadphase::m_stageRoots), btDbvtProxy* [btDbvtBroadphase::STAGECOUNT + 1]>);
static_assert(std::is_same_v<decltype(btDbvt::m_root), btDbvtNode*> && std::is_same_v<decltype(btDbvt::m_leaves), int>);
namespace {

// Bullet keeps each stage's proxies on a doubly linked list; a new one goes in front.
void PushFront(btDbvtProxy* proxy, btDbvtProxy*& list) {
  proxy->links[0] = nullptr;
  proxy->links[1] = list;
  if (list) list->links[0] = proxy;
  list = proxy;
}

void Unlink(btDbvtProxy* proxy, btDbvtProxy*& list) {
  if (proxy->links[0]) proxy->links[0]->links[1] = proxy->links[1];
  else list = proxy->links[1];
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

btDbvtNode* NewNode(btDbvtNode* parent) {
  auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  node->parent = parent;
  return node;
}

}  // namespace

void BatchedBroadphase::BeginBatch(size_t upTo) {
  batching_ = upTo >= kMinBatch && Switches().batchedEntry;
  entries_.clear();
}

btBroadphaseProxy* BatchedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  if (!batching_)
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
  // The bounds the first update gives: Bullet's contact threshold around the object, and the tree's
  // margin around that, so that update (and small moves after it) find the leaf big enough. The proxy
  // gets them too: a loose update (UpdateLooseBounds) then finds an object that settles in its first
  // step still inside, instead of walking the trees for it.
  const btScalar grow = gContactBreakingThreshold + gDbvtMargin;
  const btVector3 around(grow, grow, grow);
  // As Bullet makes it, minus the tree: EndBatch puts it there.
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
      btDbvtProxy(aabbMin - around, aabbMax + around, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->stage = m_stageCurrent;
  proxy->m_uniqueId = ++m_gid;
  proxy->leaf = nullptr;
  PushFront(proxy, m_stageRoots[m_stageCurrent]);
  const btVector3 centre = (aabbMin + aabbMax) * btScalar(0.5);
  entries_.push_back({proxy, {centre.x(), centre.y(), centre.z()}, btDbvtVolume::FromMM(aabbMin - around, aabbMax + around)});
  return proxy;
}

void BatchedBroadphase::EndBatch() {
  batching_ = false;
  if (entries_.empty()) return;
  Plant(m_sets[0]);
  pairsPending_ = true;
}

void BatchedBroadphase::Plant(btDbvt& tree) {
  if (entries_.empty()) return;
  btDbvtNode* built = Build(entries_.data(), entries_.data() + entries_.size(), nullptr);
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
  tree.m_leaves += static_cast<int>(entries_.size());
  entries_.clear();
}

void BatchedBroadphase::UpdateLooseBounds(btBroadphaseProxy* handle, const btVector3& lo, const btVector3& hi,
                                          btScalar slack, btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(handle);
  const bool fits = lo.x() >= proxy->m_aabbMin.x() && lo.y() >= proxy->m_aabbMin.y() && lo.z() >= proxy->m_aabbMin.z() &&
                    hi.x() <= proxy->m_aabbMax.x() && hi.y() <= proxy->m_aabbMax.y() && hi.z() <= proxy->m_aabbMax.z();
  if (fits && proxy->stage != STAGECOUNT) {
    // Listed as moved this step, as an update would, so it stays in the moving tree.
    Unlink(proxy, m_stageRoots[proxy->stage]);
    proxy->stage = m_stageCurrent;
    PushFront(proxy, m_stageRoots[m_stageCurrent]);
    return;
  }
  const btVector3 around(slack, slack, slack);
  setAabb(proxy, fits ? proxy->m_aabbMin : lo - around, fits ? proxy->m_aabbMax : hi + around, dispatcher);
}

void BatchedBroadphase::BeginLeave(size_t upTo) {
  const size_t leaves = static_cast<size_t>(m_sets[0].m_leaves + m_sets[1].m_leaves);
  leavingInBulk_ = upTo >= kMinBatch && upTo * 2 >= leaves && Switches().bulkLeave;
}

void BatchedBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
  if (!leavingInBulk_) {
    btDbvtBroadphase::destroyProxy(absProxy, dispatcher);
    return;
  }
  // As Bullet does it, minus the tree: its leaf stays, empty, until EndLeave fells the tree.
  auto* proxy = static_cast<btDbvtProxy*>(absProxy);
  Unlink(proxy, m_stageRoots[proxy->stage]);
  m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  btAlignedFree(proxy);
  m_needcleanup = true;
}

void BatchedBroadphase::EndLeave() {
  if (!leavingInBulk_) return;
  leavingInBulk_ = false;
  // The stage lists hold every proxy still there: the moving tree's in stages 0 and 1, the fixed
  // tree's in the last. Each tree is felled and planted again from its own.
  for (int set = 0; set < 2; ++set) {
    entries_.clear();
    for (int stage = 0; stage <= STAGECOUNT; ++stage) {
      if ((stage == STAGECOUNT) != (set == FIXED_SET)) continue;
      for (btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1]) {
        const btVector3 centre = (p->m_aabbMin + p->m_aabbMax) * btScalar(0.5);
        entries_.push_back({p, {centre.x(), centre.y(), centre.z()}, p->leaf->volume});
      }
    }
    Fell(m_sets[set]);
    Plant(m_sets[set]);
  }
}

void BatchedBroadphase::Fell(btDbvt& tree) {
  nodes_.clear();
  if (tree.m_root) nodes_.push_back(tree.m_root);
  while (!nodes_.empty()) {
    btDbvtNode* node = nodes_.back();
    nodes_.pop_back();
    if (node->isinternal()) {
      nodes_.push_back(node->childs[0]);
      nodes_.push_back(node->childs[1]);
    }
    btAlignedFree(node);
  }
  tree.m_root = nullptr;
  tree.m_leaves = 0;
}

btDbvtNode* BatchedBroadphase::Build(Entry* begin, Entry* end, btDbvtNode* parent) {
  btDbvtNode* node = NewNode(parent);
  if (end - begin == 1) {
    node->volume = begin->volume;
    node->childs[1] = nullptr;  // a leaf
    node->data = begin->proxy;
    begin->proxy->leaf = node;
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
