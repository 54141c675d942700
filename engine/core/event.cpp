/*
 * Numbers listeners from one counter shared across events.
 */
#include "engine/core/event.h"

namespace engine::core_detail {

uint64_t NextListenerHandle() {
  // Starts at 1, as handle 0 matches no listener.
  static uint64_t next = 1;
  return next++;
}

}  // namespace engine::core_detail
