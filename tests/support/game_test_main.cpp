// The game and app test programs' main: the game's component types (and the engine's) are registered
// once, as the game does at start-up, before any test runs.
#include <gtest/gtest.h>

#include "game/game_components.h"

int main(int argc, char** argv) {
  frostpick::RegisterGameComponents();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
