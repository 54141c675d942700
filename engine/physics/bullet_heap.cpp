#include "engine/physics/bullet_heap.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>

#include "engine/physics/bullet_include.h"

namespace engine {
namespace {

// Bullet asks for 16-byte alignment; the header in front of each block keeps that and says whether the
// block belongs on a free list.
constexpr size_t kHeader = 16;
constexpr size_t kAlignment = 16;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  size_t size;
  FreeBlock* head = nullptr;
};

// The sizes that churn in steady play (see bullet_heap.h), as measured with bench_physics: tree nodes,
// broadphase proxies, and what a compound body's contact pair takes when it starts (its list of child
// pairs, one or two children, and the stack of its tree walk). Index + 1 is written in the header; 0
// means "straight from malloc".
SizeClass g_classes[] = {{sizeof(btDbvtNode)}, {sizeof(btDbvtProxy)}, {8}, {16}, {64 * sizeof(void*)}};
constexpr int kClassCount = static_cast<int>(sizeof(g_classes) / sizeof(g_classes[0]));

std::mutex g_mutex;
std::atomic<uint64_t> g_heapAllocations{0};
std::atomic<uint64_t> g_reused{0};
std::atomic<uint64_t> g_frees{0};
std::atomic<bool> g_installed{false};

int ClassOf(size_t size) {
  for (int i = 0; i < kClassCount; ++i)
    if (g_classes[i].size == size) return i;
  return -1;
}

size_t RoundUp(size_t n) { return (n + kAlignment - 1) / kAlignment * kAlignment; }

void* Allocate(size_t size, int alignment) {
  if (alignment > static_cast<int>(kAlignment) || size > SIZE_MAX - 2 * kHeader) return nullptr;
  const int cls = ClassOf(size);
  if (cls >= 0) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (FreeBlock* block = g_classes[cls].head) {
      g_classes[cls].head = block->next;
      g_reused.fetch_add(1, std::memory_order_relaxed);
      return block;
    }
  }
  void* base = std::aligned_alloc(kAlignment, kHeader + RoundUp(size));
  if (!base) return nullptr;
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  *static_cast<int*>(base) = cls + 1;
  return static_cast<char*>(base) + kHeader;
}

void Free(void* block) {
  if (!block) return;
  g_frees.fetch_add(1, std::memory_order_relaxed);
  char* base = static_cast<char*>(block) - kHeader;
  const int cls = *reinterpret_cast<int*>(base) - 1;
  if (cls < 0) {
    std::free(base);
    return;
  }
  const std::lock_guard<std::mutex> lock(g_mutex);
  auto* free = static_cast<FreeBlock*>(block);
  free->next = g_classes[cls].head;
  g_classes[cls].head = free;
}

// Before main, so that no block Bullet ever frees came from its default allocator.
[[maybe_unused]] const bool g_installedAtStart = (InstallBulletHeap(), true);

}  // namespace

void InstallBulletHeap() {
  if (g_installed.exchange(true)) return;
  btAlignedAllocSetCustomAligned(&Allocate, &Free);
}

BulletHeapCounts BulletHeapCountsSoFar() {
  BulletHeapCounts c;
  c.heapAllocations = g_heapAllocations.load(std::memory_order_relaxed);
  c.reused = g_reused.load(std::memory_order_relaxed);
  c.frees = g_frees.load(std::memory_order_relaxed);
  return c;
}

}  // namespace engine
