#include "app/throwaway_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace frostpick {

std::unique_ptr<ThrowawayFolder> ThrowawayFolder::Make(std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/frostpick-stand-in-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder itself, readable by us alone, under a name nobody else holds.
  if (!mkdtemp(name.data())) {
    error = pattern + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<ThrowawayFolder>(new ThrowawayFolder(name.data()));
}

ThrowawayFolder::~ThrowawayFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);  // best effort: it is the system's temporary folder
}

}  // namespace frostpick
