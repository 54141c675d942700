#pragma once
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/core/scene_tools.h"

namespace frostpick::MenuWidgets {

// The component T on the object named `name` below `root` (depth first), or nullptr with an error
// that names the menu and the widget.
template <class T>
T* FindBelow(engine::Transform& root, std::string_view name) {
  engine::Transform* t = SceneTools::FindRecursive(root, name);
  T* found = t ? t->gameObject().GetComponent<T>() : nullptr;
  if (!found)
    engine::Log::Error("Context menu '" + root.gameObject().name() + "': no widget '" + std::string(name) +
                       "' below it");
  return found;
}

}  // namespace frostpick::MenuWidgets
