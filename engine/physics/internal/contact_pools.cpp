/*
 * Keeps two parallel lists of Bullet pools, one for manifolds and one for algorithms, and steers
 * each dispatcher call to a pool in one of them. The constructor makes the first pool of both
 * lists and Reserve appends to both together, so neither list is empty when a lookup falls back to
 * its last pool. Each dispatcher override sets the pool pointer just before calling Bullet's
 * version, so a pointer left by an earlier call does not matter.
 */
#include "engine/physics/internal/contact_pools.h"

#include <algorithm>
#include <type_traits>

namespace engine::physics_detail {

// What this file relies on beyond Bullet's public interface: the dispatcher's two pool pointers (which
// its own getNewManifold, releaseManifold, allocateCollisionAlgorithm and freeCollisionAlgorithm read),
// and those four being virtual. Another Bullet may use them differently: look again before moving on.
static_assert(BT_BULLET_VERSION == 324, "contact_pools.cpp was written against Bullet 3.24");

namespace {
// Derives from the dispatcher only to reach its protected pool pointers for the type checks; no
// object of it is made.
struct PoolPointers : btCollisionDispatcher {
  static_assert(std::is_same_v<decltype(m_persistentManifoldPoolAllocator), btPoolAllocator*>);
  static_assert(std::is_same_v<decltype(m_collisionAlgorithmPoolAllocator), btPoolAllocator*>);
};
static_assert(std::has_virtual_destructor_v<btCollisionDispatcher>);
}  // namespace

ContactPools::ContactPools(btCollisionConfiguration& config)
    : manifoldSize_(static_cast<int>(sizeof(btPersistentManifold))),
      algorithmSize_(config.getCollisionAlgorithmPool()->getElementSize()) {
  Reserve(kFirstGeneration);
}

void ContactPools::Reserve(int free) {
  const int room = Free(manifolds_);
  if (room >= free) return;
  // With 256 slots and 200 in use, room is 56; asking for 100 leaves a shortfall of 44, so the
  // largest term is 256 and the total becomes 512, with 312 free.
  const int slots = std::max({kFirstGeneration, Slots(manifolds_), free - room});
  manifolds_.push_back(std::make_unique<btPoolAllocator>(manifoldSize_, slots));
  algorithms_.push_back(std::make_unique<btPoolAllocator>(algorithmSize_, slots));
}

btPoolAllocator& ContactPools::WithRoom(Generations& g) {
  for (auto& pool : g)
    if (pool->getFreeCount() > 0) return *pool;
  return *g.back();  // all full: Bullet takes the block from the heap
}

btPoolAllocator& ContactPools::Holding(Generations& g, void* block) {
  for (auto& pool : g)
    if (pool->validPtr(block)) return *pool;
  // No pool holds a heap block, so any will do: Bullet repeats the validPtr test on it, fails, and
  // frees the block to the heap.
  return *g.back();
}

int ContactPools::Free(const Generations& g) {
  int n = 0;
  for (const auto& pool : g) n += pool->getFreeCount();
  return n;
}

int ContactPools::Slots(const Generations& g) {
  int n = 0;
  for (const auto& pool : g) n += pool->getMaxCount();
  return n;
}

int ContactPools::capacity() const { return Slots(manifolds_); }
int ContactPools::used() const { return Slots(manifolds_) - Free(manifolds_); }

size_t ContactPools::bytes() const {
  return static_cast<size_t>(Slots(manifolds_)) * static_cast<size_t>(manifoldSize_) +
         static_cast<size_t>(Slots(algorithms_)) * static_cast<size_t>(algorithmSize_);
}

size_t ContactPools::stockBytes() const {
  // Read only for Bullet's default element counts; no pool is made from it.
  const btDefaultCollisionConstructionInfo stock;
  return static_cast<size_t>(stock.m_defaultMaxPersistentManifoldPoolSize) * static_cast<size_t>(manifoldSize_) +
         static_cast<size_t>(stock.m_defaultMaxCollisionAlgorithmPoolSize) * static_cast<size_t>(algorithmSize_);
}

PooledDispatcher::PooledDispatcher(btCollisionConfiguration* config, ContactPools& pools)
    : btCollisionDispatcher(config), pools_(pools) {}

btPersistentManifold* PooledDispatcher::getNewManifold(const btCollisionObject* a, const btCollisionObject* b) {
  // Chosen anew on each call, since the previous take may have filled the pool used then.
  m_persistentManifoldPoolAllocator = &pools_.ManifoldsWithRoom();
  return btCollisionDispatcher::getNewManifold(a, b);
}

void PooledDispatcher::releaseManifold(btPersistentManifold* manifold) {
  // Bullet tests the manifold against this one pool only, so pointing at the wrong generation
  // would send a pool slot to the heap's free.
  m_persistentManifoldPoolAllocator = &pools_.ManifoldsHolding(manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

void* PooledDispatcher::allocateCollisionAlgorithm(int size) {
  m_collisionAlgorithmPoolAllocator = &pools_.AlgorithmsWithRoom();
  return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void PooledDispatcher::freeCollisionAlgorithm(void* block) {
  m_collisionAlgorithmPoolAllocator = &pools_.AlgorithmsHolding(block);
  btCollisionDispatcher::freeCollisionAlgorithm(block);
}

}  // namespace engine::physics_detail
