#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made by this process so far (global operator new replaced in alloc_counter.cpp).
uint64_t AllocationCount();

}  // namespace bench
