// The engine test programs' main: the engine's component types are registered once, as a program
// that loads content does, before any test runs.
#include <gtest/gtest.h>

#include "engine/engine_components.h"

int main(int argc, char** argv) {
  engine::RegisterEngineComponents();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
