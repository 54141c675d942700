#pragma once
#include <string>
#include <string_view>

namespace engine {

// The folder that holds the player's files: `chosen` when not empty (--data-dir, tests), else
// $XDG_DATA_HOME/<folder> when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/<folder>, the
// folder being the program's ProductNames::dataFolder (engine/core/product_names.h).
// Always an absolute path (a relative one is taken from the working directory), or empty when none of
// these is known. Does not create the folder.
std::string DataDirectory(std::string_view chosen);

}  // namespace engine
