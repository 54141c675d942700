/*
 * Registers one touch target per world and feeds pointer events from its EventTrigger into the
 * pressed state kept by FullscreenTouchState. Awake() claims the slot first, then prepares the
 * components, and Instance() reads that slot.
 */
#include "game/world/avatar/fullscreen_input_target.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "game/core/world_state.h"

namespace frostpick {

using engine::CanvasGroup;
using engine::EventTrigger;
using engine::EventTriggerType;
using engine::PointerEventData;

namespace {
using RegisteredFullscreenInputTarget = Helpers::WorldState<engine::Ref<FullscreenInputTarget>>;
}  // namespace

FullscreenInputTarget* FullscreenInputTarget::Instance() { return RegisteredFullscreenInputTarget::CurrentOrDefault().get(); }

void FullscreenInputTarget::Reflect(engine::Fields<FullscreenInputTarget>& f) {
  f.Field("trigger", &FullscreenInputTarget::trigger).Field("button", &FullscreenInputTarget::button);
}

void FullscreenInputTarget::Awake() {
  engine::Ref<FullscreenInputTarget>& instance = RegisteredFullscreenInputTarget::Current();
  // The return matters as much as the Destroy() call, which does not end this method: carrying on
  // would replace the live target in the slot.
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;

  auto* group = gameObject().GetComponent<CanvasGroup>();
  if (!group) group = gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0);

  auto* eventTrigger = gameObject().GetComponent<EventTrigger>();
  if (!eventTrigger) eventTrigger = gameObject().AddComponent<EventTrigger>();
  trigger = eventTrigger;
  eventTrigger->AddEntry(EventTriggerType::PointerDown).Add([this](const PointerEventData&) { OnPressed(); }, this);
  eventTrigger->AddEntry(EventTriggerType::PointerUp).Add([this](const PointerEventData&) { OnReleased(); }, this);

  // Reached by the registered target alone, so a duplicate adds no hook. The hook clears the
  // just-pressed and just-released flags as each frame ends.
  WatchFrameEnds();
}

}  // namespace frostpick
