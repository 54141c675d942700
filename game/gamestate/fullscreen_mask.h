#pragma once
#include <concepts>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/ui/canvas_group.h"
#include "game/gamestate/fading_mask.h"

namespace frostpick::GUI {

// The fullscreen mask of the canvas UI: fades the alpha of the CanvasGroup on its object (see
// FadingMask for the fades, the bus message and lifetime). Default duration 0.5 s.
class FullscreenMask final : public FadingMask<engine::CanvasGroup> {
 public:
  static void Reflect(engine::Fields<FullscreenMask>& f) {
    f.Field("defaultDuration", static_cast<float FullscreenMask::*>(&FullscreenMask::defaultDuration));
  }

  // The scene object Apply looks for.
  static constexpr std::string_view kObjectName = "Mask";

  // Runs action(mask) on the FullscreenMask of the first active scene object named "Mask"; does
  // nothing, and reports nothing, when there is no such object or it has no FullscreenMask.
  template <class F>
    requires std::invocable<F&, FullscreenMask&>
  static void Apply(F&& action) {
    engine::GameObject* holder = engine::GameObject::Find(kObjectName);
    if (!holder) return;
    if (FullscreenMask* mask = holder->GetComponent<FullscreenMask>()) action(*mask);
  }
};

}  // namespace frostpick::GUI
