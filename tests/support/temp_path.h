#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::testing {

// A path under the system's temporary folder that no other test process can be using: ctest runs the
// cases of one program side by side, each in its own process, so a fixed name would be shared (and
// removed under another case's feet). Nothing is created; the caller makes and removes it.
inline std::filesystem::path UniqueTempPath(std::string_view stem, std::string_view extension = {}) {
  static std::atomic<unsigned> next{0};
  std::string name = "frostpick_" + std::string(stem) + "_" + std::to_string(::getpid()) + "_" +
                     std::to_string(next.fetch_add(1));
  name += extension;
  return std::filesystem::temp_directory_path() / name;
}

}  // namespace engine::testing
