#pragma once
#include <cstdint>

namespace engine {

// Every block Bullet takes goes through our hook (installed before main, and again, harmlessly, by the
// first PhysicsWorld), so benchmarks can see Bullet's share of the heap traffic.
//
// Broadphase proxies and tree nodes come and go whenever a body or collider enters or leaves a Bullet
// world and as bodies start and stop moving, and a compound body's contact pair takes a few small
// blocks whenever it starts; blocks of exactly those few sizes are kept on free lists when Bullet lets
// go of them and handed out again, so a world that has been warm once does not go to the heap for
// them. An empty list is refilled from one malloc with as many blocks as it already holds (64 the first
// time), which leaves room past the peak: a level that grows as it is played (a completed building's
// blocks entering the trees) stays on its lists, and the refills are one per doubling. The lists hold at
// most twice what was live at the peak (or 64 blocks) and are never given back.
struct BulletHeapCounts {
  uint64_t heapAllocations = 0;  // calls to malloc (a free list's refill is two: its blocks, its array)
  uint64_t reused = 0;           // blocks handed out again from the free lists
  uint64_t frees = 0;            // blocks Bullet gave back (to malloc or to a free list)
  uint64_t chunkBytes = 0;       // taken for the free lists' blocks, handed out or not
};

// Counts since the process started. Safe from any thread.
BulletHeapCounts BulletHeapCountsSoFar();

// Installs the hook if it is not in place yet. Must run before Bullet allocates anything.
void InstallBulletHeap();

}  // namespace engine
