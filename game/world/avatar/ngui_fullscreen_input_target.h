#pragma once
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/world/avatar/fullscreen_touch_state.h"

namespace engine {
class UIButton;
class UIEventTrigger;
}  // namespace engine

namespace frostpick {

// The widget-toolkit counterpart of FullscreenInputTarget: a full-screen touch area giving a
// per-frame pressed / just pressed / just released state (see FullscreenTouchState). One per scene:
// reached through Instance(). The game-end screen uses it to detect a tap.
//
// Scene set-up: the object carries a UIWidget with fillScreen (under a screen-space UIPanel) as its
// touch area; its UIEventTrigger is added when missing. At creation the trigger's press list is
// replaced by this target's press handler and its release list by its release handler.
class NGUIFullscreenInputTarget final : public FullscreenTouchState {
 public:
  static void Reflect(engine::Fields<NGUIFullscreenInputTarget>& f);

  // The live target, or nullptr: a target whose object was destroyed reads as none. One per running world.
  static NGUIFullscreenInputTarget* Instance();

  // Kept for scene files that set it; unused.
  engine::Ref<engine::UIButton> button;

  // A second live target destroys its own object and registers nothing.
  void Awake() override;
};

}  // namespace frostpick
