#include "engine/physics/internal/bullet_heap.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>

#include "engine/physics/internal/bullet_include.h"

namespace engine {

// Written against Bullet 3.24: the free lists' sizes are those of Bullet's tree nodes and proxies and of
// what its compound algorithm takes as a pair starts. Another Bullet: measure the sizes again.
static_assert(BT_BULLET_VERSION == 324, "bullet_heap.cpp was written against Bullet 3.24");
// As Bullet 3.24 lays them out with 8-byte pointers, and with the browser build's 4-byte ones.
static_assert(sizeof(btDbvtNode) == (sizeof(void*) == 8 ? 56 : 44) && sizeof(btDbvtProxy) == (sizeof(void*) == 8 ? 88 : 64));
namespace {

// Bullet asks for 16-byte alignment (more is served too). The 16 bytes in front of each block say
// which free list it belongs on, if any, and where the malloc block starts (blocks of a free list
// never go back to malloc).
constexpr size_t kHeader = 16;
constexpr size_t kAlignment = 16;

struct Header {
  int sizeClass;  // index + 1 into g_classes; 0: straight back to the heap
  int offset;     // from the malloc block to the block Bullet sees
};
static_assert(sizeof(Header) <= kHeader);

// A class's free blocks are listed in an array, not linked through the blocks: handing one out then
// reads only the array. In a big scene's build the blocks (freed in the last teardown's order) are out
// of the cache, and a linked list made every allocation wait for its block before the next.
struct SizeClass {
  size_t size;
  void** free = nullptr;  // room for every block of the class, handed out or not
  size_t freeCount = 0;
  size_t blocks = 0;  // in all its chunks, on the list or handed out
};

// The sizes that churn in steady play (see bullet_heap.h), as measured with bench_physics: tree nodes,
// broadphase proxies, and what a compound body's contact pair takes when it starts (its list of child
// pairs, one or two children, and the stack of its tree walk). Index + 1 is written in the header; 0
// means "straight from malloc".
SizeClass g_classes[] = {{sizeof(btDbvtNode)}, {sizeof(btDbvtProxy)}, {8}, {16}, {64 * sizeof(void*)}};
constexpr int kClassCount = static_cast<int>(sizeof(g_classes) / sizeof(g_classes[0]));

std::mutex g_mutex;
std::atomic<uint64_t> g_heapAllocations{0};
// Counted under g_mutex with a plain load and store: an atomic add is a full fence on x86, which made
// every allocation wait for the stores into the blocks handed out before it.
std::atomic<uint64_t> g_reused{0};
std::atomic<uint64_t> g_freesToLists{0};
std::atomic<uint64_t> g_freesToHeap{0};  // not under the mutex: added atomically
std::atomic<uint64_t> g_chunkBytes{0};
std::atomic<bool> g_installed{false};

void CountLocked(std::atomic<uint64_t>& counter) {
  counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

int ClassOf(size_t size) {
  for (int i = 0; i < kClassCount; ++i)
    if (g_classes[i].size == size) return i;
  return -1;
}

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

Header& HeaderOf(void* block) { return *reinterpret_cast<Header*>(static_cast<char*>(block) - kHeader); }

// An empty free list is refilled with as many blocks as the list already holds (at least
// kMinBlocksPerRefill), from one malloc, and its array gets room for them all from another. The lists
// hold what was live at the peak plus up to as much again, so a level whose content grows as it is
// played (a completed building's blocks entering the trees) finds its blocks on the list long after the
// warm-up, and the refills stay few: one per doubling.
constexpr size_t kMinBlocksPerRefill = 64;

void Refill(int cls) {
  SizeClass& list = g_classes[cls];
  const size_t stride = RoundUp(kHeader + list.size, kAlignment);
  const size_t count = list.blocks > kMinBlocksPerRefill ? list.blocks : kMinBlocksPerRefill;
  auto** room = static_cast<void**>(std::malloc((list.blocks + count) * sizeof(void*)));
  char* chunk = room ? static_cast<char*>(std::aligned_alloc(kAlignment, stride * count)) : nullptr;
  if (!chunk) {
    std::free(room);
    return;
  }
  g_heapAllocations.fetch_add(2, std::memory_order_relaxed);
  std::free(list.free);  // empty: a list is refilled only then
  list.free = room;
  list.blocks += count;
  g_chunkBytes.fetch_add(stride * count, std::memory_order_relaxed);
  // Handed out from the end: in address order.
  for (size_t i = 0; i < count; ++i) {
    void* block = chunk + (count - 1 - i) * stride + kHeader;
    HeaderOf(block) = {cls + 1, 0};  // never goes back to malloc
    list.free[i] = block;
  }
  list.freeCount = count;
}

void* Allocate(size_t size, int alignment) {
  const size_t align = alignment > static_cast<int>(kAlignment) ? static_cast<size_t>(alignment) : kAlignment;
  if ((align & (align - 1)) != 0 || size > SIZE_MAX / 2) return nullptr;
  const int cls = align == kAlignment ? ClassOf(size) : -1;
  if (cls >= 0) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    SizeClass& list = g_classes[cls];
    if (list.freeCount == 0) Refill(cls);
    if (list.freeCount > 0) {
      CountLocked(g_reused);
      return list.free[--list.freeCount];
    }
  }
  const size_t front = RoundUp(kHeader, align);
  char* base = static_cast<char*>(std::aligned_alloc(align, front + RoundUp(size ? size : 1, align)));
  if (!base) return nullptr;
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  void* block = base + front;
  HeaderOf(block) = {0, static_cast<int>(front)};
  return block;
}

void Free(void* block) {
  if (!block) return;
  const Header header = HeaderOf(block);
  if (header.sizeClass == 0) {
    g_freesToHeap.fetch_add(1, std::memory_order_relaxed);
    std::free(static_cast<char*>(block) - header.offset);
    return;
  }
  const std::lock_guard<std::mutex> lock(g_mutex);
  CountLocked(g_freesToLists);
  SizeClass& list = g_classes[header.sizeClass - 1];
  list.free[list.freeCount++] = block;  // the array has room for every block of the class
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
  c.frees = g_freesToLists.load(std::memory_order_relaxed) + g_freesToHeap.load(std::memory_order_relaxed);
  c.chunkBytes = g_chunkBytes.load(std::memory_order_relaxed);
  return c;
}

}  // namespace engine
