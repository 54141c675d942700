#pragma once
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/data/reflection.h"

namespace frostpick::GameStateManagement {

// The game's states. "__" separates levels of grouping (GAME__END__SUCCESS lies in GAME__END, which
// lies in GAME): GameStateGroups builds its tree from these names, so they matter as much as the
// numbers. ENTRY is 0, so an unset state reads as ENTRY. Content files write a state by name or number.
enum class GameState : int32_t {
  ENTRY = 0,
  MAIN_MENU = 100,
  GAME__PLAYING = 200,
  GAME__END__SUCCESS = 300,
  GAME__END__FAILURE = 400,
  SHOP = 500,
  LEVEL_SELECT = 600,
};

// Every state in ascending value order, with its name.
inline constexpr engine::EnumValueName kGameStateNames[] = {
    {0, "ENTRY"},
    {100, "MAIN_MENU"},
    {200, "GAME__PLAYING"},
    {300, "GAME__END__SUCCESS"},
    {400, "GAME__END__FAILURE"},
    {500, "SHOP"},
    {600, "LEVEL_SELECT"},
};
constexpr std::span<const engine::EnumValueName> EnumValueNames(GameState) { return kGameStateNames; }

// The table and the enumeration must not drift apart: the group tree and content files read the table.
static_assert(engine::EnumName(GameState::ENTRY) == "ENTRY" && engine::EnumName(GameState::MAIN_MENU) == "MAIN_MENU" &&
              engine::EnumName(GameState::GAME__PLAYING) == "GAME__PLAYING" &&
              engine::EnumName(GameState::GAME__END__SUCCESS) == "GAME__END__SUCCESS" &&
              engine::EnumName(GameState::GAME__END__FAILURE) == "GAME__END__FAILURE" &&
              engine::EnumName(GameState::SHOP) == "SHOP" && engine::EnumName(GameState::LEVEL_SELECT) == "LEVEL_SELECT" &&
              std::size(kGameStateNames) == 7);

// "MAIN_MENU"; the number as text for a value outside the enumeration.
std::string GameStateName(GameState state);

// The one per-state setting, kept on the state manager: how long leaving `state` waits between the
// exit-start and the exit announcement, so out-animations can play. A state without a record behaves
// as if its record held ENTRY and 0.
struct GameStateConfig {
  GameState state = GameState::ENTRY;
  float hideTimeout = 0;  // seconds of real time

  static void Reflect(engine::Fields<GameStateConfig>& f) {
    f.Field("state", &GameStateConfig::state).Field("hideTimeout", &GameStateConfig::hideTimeout);
  }
};

}  // namespace frostpick::GameStateManagement
