#pragma once
#include <memory>
#include <string>

namespace frostpick {

// A new, empty folder of our own under the system's temporary folder ($TMPDIR, else /tmp), removed
// with everything in it when this goes.
class ThrowawayFolder {
 public:
  // Null with `error` saying why when no folder could be made.
  static std::unique_ptr<ThrowawayFolder> Make(std::string& error);
  ~ThrowawayFolder();
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  explicit ThrowawayFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace frostpick
