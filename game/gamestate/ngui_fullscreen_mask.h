#pragma once
#include <concepts>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/ui/ui_panel.h"
#include "game/gamestate/fading_mask.h"

namespace frostpick::GUI {

// The fullscreen mask of the widget toolkit: fades the alpha of the UIPanel on its object, read and
// written through the panel at each step (see FadingMask for the fades, the bus message and lifetime).
// Default duration 0.5 s.
class NGUIFullscreenMask final : public FadingMask<engine::UIPanel> {
 public:
  static void Reflect(engine::Fields<NGUIFullscreenMask>& f) {
    f.Field("defaultDuration", static_cast<float NGUIFullscreenMask::*>(&NGUIFullscreenMask::defaultDuration));
  }

  // The scene object Apply looks for unless told otherwise.
  static constexpr std::string_view kDefaultObjectName = "FullscreenMaskRoot";

  // Runs action(mask) on the NGUIFullscreenMask of the first active scene object named
  // `gameObjectName`; does nothing, and reports nothing, when there is no such object or it has no
  // NGUIFullscreenMask.
  template <class F>
    requires std::invocable<F&, NGUIFullscreenMask&>
  static void Apply(F&& action, std::string_view gameObjectName = kDefaultObjectName) {
    engine::GameObject* holder = engine::GameObject::Find(gameObjectName);
    if (!holder) return;
    if (NGUIFullscreenMask* mask = holder->GetComponent<NGUIFullscreenMask>()) action(*mask);
  }
};

}  // namespace frostpick::GUI
