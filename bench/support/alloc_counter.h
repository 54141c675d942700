#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made by this process so far: global operator new, aligned ones too (replaced in
// alloc_counter.cpp), plus the blocks Bullet took from malloc through its hook
// (engine/physics/internal/bullet_heap.h).
uint64_t AllocationCount();
// Bullet's part of AllocationCount().
uint64_t BulletAllocationCount();

}  // namespace bench
