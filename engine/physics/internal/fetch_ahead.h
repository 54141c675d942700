#pragma once
// Asking for memory before a loop reads it. Internal to engine/physics.
#include <cstddef>

#include "engine/physics/internal/fast_paths.h"

namespace engine::physics_detail {

// Asks for every cache line of `bytes` at `p`, for a loop that will read them a few turns later: with
// many moved bodies, what each one's write-back reads is spread over the heap, and misses that are
// asked for together overlap. Plain hints on our own records and Bullet's objects as wholes, so no
// Bullet layout is relied on.
inline void Fetch(const void* p, size_t bytes) {
  if (!Switches().fetchAhead) return;
  const char* at = static_cast<const char*>(p);
  for (size_t k = 0; k < bytes; k += 64) __builtin_prefetch(at + k);
}

}  // namespace engine::physics_detail
