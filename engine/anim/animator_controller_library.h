#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"

namespace engine {

// Loaded controllers by name: `Get("Player")` reads <directory>/Player.json once and keeps it.
// The directory is <content>/animators (see SetContentDirectory) unless SetDirectory gave another;
// SetDirectory("") goes back to following the content folder.
// Names are plain file names: one with a path separator or ".." is refused, so content cannot
// point the loader outside the animators folder.
class AnimatorControllerLibrary {
 public:
  static std::shared_ptr<const AnimatorController> Get(std::string_view name);
  static void SetDirectory(std::string directory);
  static const std::string& Directory();
  // Forgets every loaded controller (tools, tests that rewrite files).
  static void Clear();
};

}  // namespace engine
