/*
 * Hooks the button's click at Start and routes it either to the pause menu's question or straight
 * to the main menu.
 */
#include "game/feel/leave_level_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/ui/button.h"
#include "game/feel/pause_menu.h"
#include "game/gamestate/game_state_manager.h"

namespace frostpick {

void LeaveLevelButton::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("LeaveLevelButton on '" + gameObject().name() + "' needs a Button on the same object");
    return;
  }
  button->onClick.Add(this, &LeaveLevelButton::OnClick);
}

void LeaveLevelButton::OnClick() {
  // A pause menu that exists but is inactive or disabled does not count, so the click then
  // switches state directly instead of asking.
  if (PauseMenu* pause = PauseMenu::Current(); pause && pause->isActiveAndEnabled()) {
    pause->AskToLeave();
    return;
  }
  if (auto* manager = GameStateManagement::GameStateManager::Instance())
    manager->SwitchToState(GameStateManagement::GameState::MAIN_MENU);
}


}  // namespace frostpick
