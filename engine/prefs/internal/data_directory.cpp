#include "engine/prefs/internal/data_directory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/product_names.h"

namespace engine {
namespace {

// Absolute, so that the folder's lock, the save and the analytics queue all name the same place, and a
// name such as "file:x" can never be taken for anything but a folder.
std::string Absolute(const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  return ec ? folder : absolute.string();
}

}  // namespace

std::string DataDirectory(std::string_view chosen) {
  if (!chosen.empty()) return Absolute(std::string(chosen));
  // A relative XDG_DATA_HOME is invalid by the XDG rules and would follow the working directory.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string& name = CurrentProductNames().dataFolder;
  if (xdg && xdg[0] == '/') return Absolute(std::string(xdg) + "/" + name);
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return Absolute(std::string(home) + "/.local/share/" + name);
  return {};
}

}  // namespace engine
