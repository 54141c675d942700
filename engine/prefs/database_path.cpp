/*
 * Turns a database path into a name SQLite reads as a plain file, and picks a free name for a file
 * to be moved aside.
 */
#include "engine/prefs/database_path.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

}  // namespace

std::string PlainDatabasePath(const std::string& path) {
  if (path == ":memory:") return path;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // Still no URI: "file:x" becomes "./file:x".
  return ec ? "./" + path : absolute.string();
}

std::string AsideName(const std::string& path) {
  const std::string first = path + ".corrupt-" + UtcStamp();
  std::string aside = first;
  // A second move within the same second finds its stamp taken and gets "-1", then "-2".
  for (int n = 1; std::filesystem::exists(aside); ++n) aside = first + "-" + std::to_string(n);
  return aside;
}

}  // namespace engine
