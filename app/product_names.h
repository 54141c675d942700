#pragma once
// What the game calls itself in the engine's names: the data folder, the log, the environment
// variables (FROSTPICK_LOG, FROSTPICK_CONTENT_DIR) and the window's title. Every program that runs the
// game, the test programs too, sets these before anything else.
#include "engine/core/product_names.h"

namespace frostpick {

inline engine::ProductNames GameProductNames() {
  return {.title = "Frostpick", .dataFolder = "frostpick", .logName = "frostpick", .envPrefix = "FROSTPICK_"};
}

}  // namespace frostpick
