#pragma once
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/world/avatar/fullscreen_touch_state.h"

namespace engine {
class Button;
class CanvasGroup;
class EventTrigger;
}  // namespace engine

namespace frostpick {

// An invisible full-screen touch area of the canvas UI that gives other screens a per-frame
// pressed / just pressed / just released state (see FullscreenTouchState). One per scene: reached
// through Instance().
//
// Scene set-up: the object carries a full-screen Graphic (an Image stretched over a screen-space
// Canvas) so presses land on it; its CanvasGroup and EventTrigger are added when missing. At creation
// the group's alpha is set to 0 (a transparent group still takes the pointer) and two entries are
// added to the trigger: pointer down and pointer up.
class FullscreenInputTarget final : public FullscreenTouchState {
 public:
  static void Reflect(engine::Fields<FullscreenInputTarget>& f);

  // The live target, or nullptr: a target whose object was destroyed reads as none, so the target of
  // a newly loaded scene takes over. One per running world.
  static FullscreenInputTarget* Instance();

  // The event trigger this target registered with (set at creation).
  engine::Ref<engine::EventTrigger> trigger;
  // Kept for scene files that set it; unused.
  engine::Ref<engine::Button> button;

  // A second live target destroys its own object and registers nothing.
  void Awake() override;
};

}  // namespace frostpick
