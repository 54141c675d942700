// The engine test programs' main: the engine's component types are registered once, as a program
// that loads content does, before any test runs.
#include <gtest/gtest.h>

#include "app/product_names.h"
#include "engine/engine_components.h"

int main(int argc, char** argv) {
  // Named as the game is, so that ctest's FROSTPICK_CONTENT_DIR reaches the tests that read content.
  engine::SetProductNames(frostpick::GameProductNames());
  engine::RegisterEngineComponents();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
