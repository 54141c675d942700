#include "game/gamestate/buttons/switch_to_state_masked.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/message_fade_mask_to.h"

namespace frostpick::GUI::ButtonCallbacks {

void SwitchToStateMasked::Reflect(engine::Fields<SwitchToStateMasked>& f) {
  f.Field("targetState", &SwitchToStateMasked::targetState)
      .Field("duration", &SwitchToStateMasked::duration)
      .Field("delay", &SwitchToStateMasked::delay);
}

void SwitchToStateMasked::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("SwitchToStateMasked on '" + gameObject().name() + "' needs a Button on the same object");
    return;
  }
  button->onClick.Add(this, &SwitchToStateMasked::OnClick);
}

void SwitchToStateMasked::OnClick() {
  // Tied to this button: a button destroyed before the delay is over does nothing.
  engine::Sequence::Create().AppendInterval(delay).AppendCallback([this] { Execute(); }).SetTarget(*this);
}

void SwitchToStateMasked::Execute() {
  const float fade = duration;
  if (mediator) mediator->Post(frostpick::GUI::Message_FadeMaskTo(1, fade));
  // Not tied to the button: the switch may well close the button's own scene, and the screen must
  // still be uncovered. Only the (weakly held) bus is used.
  engine::Sequence::Create().AppendInterval(fade + 0.05f).AppendCallback([bus = mediator, fade] {
    if (bus) bus->Post(frostpick::GUI::Message_FadeMaskTo(0, fade));
  });
  if (auto* manager = GameStateManagement::GameStateManager::Instance()) manager->SwitchToState(targetState);
}

}  // namespace frostpick::GUI::ButtonCallbacks

