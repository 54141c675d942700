#include "game/world/avatar/ngui_fullscreen_input_target.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"

namespace frostpick {

using engine::UIEventTrigger;

engine::Ref<NGUIFullscreenInputTarget> NGUIFullscreenInputTarget::instance_;

void NGUIFullscreenInputTarget::Reflect(engine::Fields<NGUIFullscreenInputTarget>& f) {
  f.Field("button", &NGUIFullscreenInputTarget::button);
}

void NGUIFullscreenInputTarget::Awake() {
  if (instance_ && instance_.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance_ = this;

  auto* trigger = gameObject().GetComponent<UIEventTrigger>();
  if (!trigger) trigger = gameObject().AddComponent<UIEventTrigger>();
  trigger->onPress.Clear();
  trigger->onPress.Add([this] { OnPressed(); }, this);
  trigger->onRelease.Clear();
  trigger->onRelease.Add([this] { OnReleased(); }, this);

  WatchFrameEnds();
}

}  // namespace frostpick
