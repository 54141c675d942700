/*
 * Gives a state printable text, such as "SHOP" for 500.
 */
#include "game/gamestate/game_state.h"

#include <string>

namespace frostpick::GameStateManagement {

std::string GameStateName(GameState state) {
  const std::string_view name = engine::EnumName(state);
  if (!name.empty()) return std::string(name);
  // 250 has no table entry, so it gives "250".
  return std::to_string(static_cast<int32_t>(state));
}

}  // namespace frostpick::GameStateManagement

