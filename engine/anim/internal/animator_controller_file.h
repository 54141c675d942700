#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"

namespace engine {

// Reads a controller from JSON text. `source` names the text in messages (a file path). On any
// error the whole controller is refused: one error is logged naming the source, the element and the
// field, and nullptr is returned.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text, std::string_view source);
// Reads a file; a missing or unreadable file is logged and gives nullptr.
std::shared_ptr<const AnimatorController> LoadAnimatorControllerFile(const std::string& path);

}  // namespace engine
