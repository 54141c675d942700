#pragma once
// Bullet's contact pools sized from the scene and grown between steps. Internal to engine/physics.
// Written against Bullet 3.24 (the static checks in contact_pools.cpp stop the build on another).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/physics/internal/bullet_include.h"

namespace engine::physics_detail {

// Bullet keeps the contacts of touching pairs (manifolds) and the pairs' narrow-phase algorithms in
// two fixed pools made with the dispatcher; what does not fit comes from the heap, one block per pair
// as it starts. Sized for the biggest scene we run, the pools cost every scene their memory (tens of
// MB, written through once when made, in the frame the first level starts); sized for play, a big
// scene goes to the heap in its steady steps. Here they come in generations instead: before each step
// the world asks for room (Reserve), and when there is too little a generation as big as all before
// is added (at least kFirstGeneration slots), so the pools follow the scene by doublings, each paid
// once, before Bullet runs. Slots are taken from the oldest generation with room; generations are
// kept until the world goes.
class ContactPools {
 public:
  static constexpr int kFirstGeneration = 256;

  // Element sizes: Bullet's manifold, and the largest narrow-phase algorithm `config` makes.
  explicit ContactPools(btCollisionConfiguration& config);
  ContactPools(const ContactPools&) = delete;
  ContactPools& operator=(const ContactPools&) = delete;

  // At least `free` slots of each pool free for the next step.
  void Reserve(int free);

  btPoolAllocator& ManifoldsWithRoom() { return WithRoom(manifolds_); }
  btPoolAllocator& AlgorithmsWithRoom() { return WithRoom(algorithms_); }
  // The generation that holds `block`, or any when none does (the block came from the heap).
  btPoolAllocator& ManifoldsHolding(void* block) { return Holding(manifolds_, block); }
  btPoolAllocator& AlgorithmsHolding(void* block) { return Holding(algorithms_, block); }

  int capacity() const;  // manifold slots, in use or not (the algorithm pool has as many)
  int used() const;      // manifold slots in use
  size_t bytes() const;  // what all generations of both pools took
  // What Bullet's own pools take whatever the scene, at its default sizes (its stock path).
  size_t stockBytes() const;

 private:
  using Generations = std::vector<std::unique_ptr<btPoolAllocator>>;
  static btPoolAllocator& WithRoom(Generations& g);
  static btPoolAllocator& Holding(Generations& g, void* block);
  static int Free(const Generations& g);
  static int Slots(const Generations& g);

  int manifoldSize_;
  int algorithmSize_;
  Generations manifolds_;
  Generations algorithms_;
};

// Bullet's dispatcher, taking its manifolds and algorithms from ContactPools: before each take or give
// back it points Bullet's own pool pointers at the generation to use, and lets Bullet do the rest.
class PooledDispatcher final : public btCollisionDispatcher {
 public:
  PooledDispatcher(btCollisionConfiguration* config, ContactPools& pools);

  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  void* allocateCollisionAlgorithm(int size) override;
  void freeCollisionAlgorithm(void* block) override;

 private:
  ContactPools& pools_;
};

}  // namespace engine::physics_detail
