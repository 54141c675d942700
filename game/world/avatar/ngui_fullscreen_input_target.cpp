/*
 * Keeps one live touch target per world and feeds its presses and releases into the shared touch
 * state. Awake claims the slot first, then binds the trigger's events, then starts the
 * end-of-frame clearing.
 */
#include "game/world/avatar/ngui_fullscreen_input_target.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"
#include "game/core/world_state.h"

namespace frostpick {

using engine::UIEventTrigger;

namespace {
using RegisteredNGUIFullscreenInputTarget = Helpers::WorldState<engine::Ref<NGUIFullscreenInputTarget>>;
}  // namespace

NGUIFullscreenInputTarget* NGUIFullscreenInputTarget::Instance() { return RegisteredNGUIFullscreenInputTarget::CurrentOrDefault().get(); }

void NGUIFullscreenInputTarget::Reflect(engine::Fields<NGUIFullscreenInputTarget>& f) {
  f.Field("button", &NGUIFullscreenInputTarget::button);
}

void NGUIFullscreenInputTarget::Awake() {
  engine::Ref<NGUIFullscreenInputTarget>& instance = RegisteredNGUIFullscreenInputTarget::Current();
  // A reference to a destroyed target tests false, so a new target can take over the slot; a
  // repeated claim by the same target passes too.
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;

  auto* trigger = gameObject().GetComponent<UIEventTrigger>();
  if (!trigger) trigger = gameObject().AddComponent<UIEventTrigger>();
  trigger->onPress.Clear();
  trigger->onPress.Add([this] { OnPressed(); }, this);
  trigger->onRelease.Clear();
  trigger->onRelease.Add([this] { OnReleased(); }, this);

  WatchFrameEnds();
}

}  // namespace frostpick
