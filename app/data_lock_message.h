#pragma once
#include <string>

namespace frostpick {

// What a second game (or a saves command) says when the data directory is taken.
inline std::string DataInUseMessage(const std::string& folder, long holder) {
  return "the saved game in '" + folder + "' is in use by another frostpick (" +
         (holder > 0 ? "process " + std::to_string(holder) : std::string("its process id is unknown")) +
         "); close that game first";
}

}  // namespace frostpick
