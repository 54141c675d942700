#include "engine/anim/animator_controller_library.h"

#include <map>

#include "engine/anim/internal/animator_controller_file.h"
#include "engine/core/log.h"
#include "engine/data/json_fields.h"
#include "engine/data/content_directory.h"

namespace engine {
namespace {

struct Library {
  bool directorySet = false;  // by SetDirectory; otherwise the content folder's animators/ is used
  std::string directory;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded;
};

// Follows the content folder (SetContentDirectory, $FROSTPICK_CONTENT_DIR, the source tree's content/)
// so controllers come from the same place as the scenes that name them.
Library& TheLibrary() {
  static Library library;
  if (!library.directorySet) {
    std::string now = (ContentDirectory() / "animators").string();
    if (now != library.directory) {
      library.directory = std::move(now);
      library.loaded.clear();
    }
  }
  return library;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(std::string_view name) {
  Library& lib = TheLibrary();
  if (auto it = lib.loaded.find(name); it != lib.loaded.end()) return it->second;
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    Log::Error("Animator controller name " + json_fields::Quoted(name) + " refused: use a plain file name from " + lib.directory);
    return nullptr;
  }
  auto controller = LoadAnimatorControllerFile(lib.directory + "/" + std::string(name) + ".json");
  // Failures are not kept, so a fixed file is picked up on the next request.
  if (controller) lib.loaded.emplace(std::string(name), controller);
  return controller;
}

void AnimatorControllerLibrary::SetDirectory(std::string directory) {
  Library& lib = TheLibrary();
  lib.directorySet = !directory.empty();
  lib.directory = std::move(directory);
  lib.loaded.clear();
}

const std::string& AnimatorControllerLibrary::Directory() { return TheLibrary().directory; }

void AnimatorControllerLibrary::Clear() { TheLibrary().loaded.clear(); }

}  // namespace engine
