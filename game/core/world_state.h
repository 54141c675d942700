#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace frostpick::Helpers {

namespace world_state_detail {

// Every WorldState of one world, in one world subsystem, each at its type's number: one look-up of the
// engine's subsystem list finds them all, and the last world asked is remembered, so a steady frame's
// reads cost an index each. Made on first use, gone with the world (its states in the reverse order of
// their making, each out of reach of the others' destructors).
class Registry final : public engine::WorldSubsystem {
 public:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Box final : Slot {
    T value{};
  };

  Registry() = default;
  ~Registry() override;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The current world's registry: made if need be, or nullptr without a world or before the first use.
  static Registry& Current();
  static Registry* Find();
  // A number of its own for each state type, from 0 on.
  static std::size_t NextTypeNumber();

  Slot* At(std::size_t number) const { return number < slots_.size() ? slots_[number].get() : nullptr; }
  Slot& Make(std::size_t number, std::unique_ptr<Slot> slot);

 private:
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::size_t> made_;  // type numbers, in the order their states were made
};

}  // namespace world_state_detail

// Game state that has one value per running world rather than one per process: the registered state
// manager, the pause screen, the levels won, the publisher hub. The game's static facades
// (`GameStateManager::Instance()` and the like) read and write it through here, so two worlds in one
// process (two test cases, a tool beside the game) each see their own. The value is made on first use
// and goes with its world, after the world's scenes.
template <class T>
class WorldState final {
 public:
  WorldState() = delete;

  // The current world's value, made on first use.
  static T& Current() {
    world_state_detail::Registry& registry = world_state_detail::Registry::Current();
    if (auto* slot = registry.At(Number())) return static_cast<Box&>(*slot).value;
    return static_cast<Box&>(registry.Make(Number(), std::make_unique<Box>())).value;
  }
  // The current world's value, or nullptr without a world or before the first use. For readers that
  // may run outside a world (a destructor at process end) or must not make the value.
  static T* Find() {
    const world_state_detail::Registry* registry = world_state_detail::Registry::Find();
    auto* slot = registry ? registry->At(Number()) : nullptr;
    return slot ? &static_cast<Box*>(slot)->value : nullptr;
  }
  // For readers: the current world's value, or a default-made T that stands for "nothing yet" (no world,
  // or before the first use). Makes nothing.
  static const T& CurrentOrDefault() {
    static const T kNothingYet{};
    const T* value = Find();
    return value ? *value : kNothingYet;
  }

 private:
  using Box = world_state_detail::Registry::Box<T>;
  static std::size_t Number() {
    static const std::size_t number = world_state_detail::Registry::NextTypeNumber();
    return number;
  }
};

}  // namespace frostpick::Helpers
