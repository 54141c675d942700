#include "engine/routine/routine.h"

#include <new>

// Coroutine frames by size class, kept on per-thread free lists once their routine has ended. The lists
// hold at most what was live at the peak and are never given back; they are plain pointers (no
// destructor), so a routine destroyed late in the program's exit still finds them. Under
// AddressSanitizer every frame goes back to the heap, so a frame used after its routine ended is caught.

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define FROSTPICK_KEEP_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FROSTPICK_KEEP_FRAMES 0
#endif
#endif
#ifndef FROSTPICK_KEEP_FRAMES
#define FROSTPICK_KEEP_FRAMES 1
#endif

constexpr std::size_t kGranule = 64;  // bytes; frames are rounded up to a multiple
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are kept, bigger ones go back to the heap
constexpr bool kKeepFrames = FROSTPICK_KEEP_FRAMES != 0;

struct FreeFrame {
  FreeFrame* next;
};

thread_local FreeFrame* t_freeFrames[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kKeepFrames || c >= kClasses) return ::operator new(size);
  if (FreeFrame* frame = t_freeFrames[c]) {
    t_freeFrames[c] = frame->next;
    return frame;
  }
  return ::operator new((c + 1) * kGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = ClassOf(size);
  if (!kKeepFrames || c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* kept = static_cast<FreeFrame*>(frame);
  kept->next = t_freeFrames[c];
  t_freeFrames[c] = kept;
}

}  // namespace engine
