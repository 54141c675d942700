/*
 * Linear searches that turn a parameter or clip name into the index of its first exact match, or
 * -1 without a match.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
