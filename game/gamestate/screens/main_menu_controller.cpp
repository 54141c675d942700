/*
 * Uncovers the screen whenever the menu is enabled, then polls the input target each frame and, on
 * a fresh press, covers the screen and requests the next state.
 */
#include "game/gamestate/screens/main_menu_controller.h"

#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/ngui_fullscreen_mask.h"
#include "game/world/avatar/ngui_fullscreen_input_target.h"

namespace frostpick {

using GameStateManagement::GameStateManager;
using GUI::NGUIFullscreenMask;

void MainMenuController::Reflect(engine::Fields<MainMenuController>& f) {
  f.Field("nextState", &MainMenuController::nextState).Field("pressAnywhere", &MainMenuController::pressAnywhere);
}

void MainMenuController::OnEnable() {
  NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeOut(); });
}

void MainMenuController::Update() {
  if (!pressAnywhere) return;
  const NGUIFullscreenInputTarget* target = NGUIFullscreenInputTarget::Instance();
  // Both flags must hold, so a press that is kept down counts in its first frame and not in those
  // after it.
  if (!target || !(target->IsDown() && target->IsJustDown())) return;
  NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeIn(0.5f); });
  if (GameStateManager* manager = GameStateManager::Instance()) manager->SwitchToState(nextState);
}

}  // namespace frostpick

