#pragma once
#include <string>
#include <string_view>

namespace engine {

// The folder of the player's files, for game code that keeps its own file beside the save: `chosen`
// (--data-dir) when given, else the platform's data directory. Empty when none is known. Does not
// create it.
std::string PlayerDataFolder(std::string_view chosen);

}  // namespace engine
