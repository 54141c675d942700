#include "engine/prefs/internal/data_directory.h"

#include <cstdlib>

namespace engine {

std::string DataDirectory(std::string_view chosen) {
  if (!chosen.empty()) return std::string(chosen);
  // A relative XDG_DATA_HOME is invalid by the XDG rules and would follow the working directory.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/frostpick";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/frostpick";
  return {};
}

}  // namespace engine
