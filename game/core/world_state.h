#pragma once
#include "engine/core/world.h"

namespace frostpick::Helpers {

// Game state that has one value per running world rather than one per process: the registered state
// manager, the pause screen, the levels won, the publisher hub. The game's static facades
// (`GameStateManager::Instance()` and the like) read and write it through here, so two worlds in one
// process (two test cases, a tool beside the game) each see their own.
//
// The value lives in a world subsystem: made on first use, gone with the world, after its scenes.
template <class T>
class WorldState final : public engine::WorldSubsystem {
 public:
  T value{};

  // The current world's value, made on first use.
  static T& Current() { return engine::World::Current().Subsystem<WorldState>().value; }
  // The current world's value, or nullptr without a world or before the first use. For readers that
  // may run outside a world (a destructor at process end) or must not make the value.
  static T* Find() {
    if (!engine::World::HasCurrent()) return nullptr;
    WorldState* state = engine::World::Current().FindSubsystem<WorldState>();
    return state ? &state->value : nullptr;
  }
  // For readers: the current world's value, or a default-made T that stands for "nothing yet" (no world,
  // or before the first use). Makes nothing.
  static const T& CurrentOrDefault() {
    static const T kNothingYet{};
    const T* value = Find();
    return value ? *value : kNothingYet;
  }
};

}  // namespace frostpick::Helpers
