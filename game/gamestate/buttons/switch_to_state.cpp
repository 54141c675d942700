/*
 * Turns a click on the object's Button into a switch request: Start hooks Execute to the button,
 * and Execute hands targetState to the state manager, which queues the change for its own Update.
 */
#include "game/gamestate/buttons/switch_to_state.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/gamestate/game_state_manager.h"

namespace frostpick::GUI::ButtonCallbacks {

void SwitchToState::Reflect(engine::Fields<SwitchToState>& f) { f.Field("targetState", &SwitchToState::targetState); }

void SwitchToState::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("SwitchToState on '" + gameObject().name() + "' needs a Button on the same object");
    return;
  }
  button->onClick.Add(this, &SwitchToState::Execute);
}

// The manager is looked up at each click; with none registered, the click does nothing.
void SwitchToState::Execute() {
  if (auto* manager = GameStateManagement::GameStateManager::Instance()) manager->SwitchToState(targetState);
}

}  // namespace frostpick::GUI::ButtonCallbacks

