/*
 * Holds the single set of switches, created on the first call.
 */
#include "engine/physics/internal/fast_paths.h"

namespace engine::physics_detail {

FastPaths& Switches() {
  static FastPaths switches;
  return switches;
}

}  // namespace engine::physics_detail
