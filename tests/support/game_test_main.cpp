// The game and app test programs' main: the game's component types (and the engine's) are registered
// once, as the game does at start-up, before any test runs.
#include <gtest/gtest.h>

#include "app/product_names.h"
#include "game/game_components.h"

int main(int argc, char** argv) {
  engine::SetProductNames(frostpick::GameProductNames());
  frostpick::RegisterGameComponents();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
