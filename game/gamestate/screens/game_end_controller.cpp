/*
 * Turns a press, a call or a button click into one delayed reload of the game. The routes meet in
 * RestartInto, which sets restarting_, starts the fade and schedules the load on a sequence of its
 * own. Nothing here clears restarting_ again; it ends with the controller.
 */
#include "game/gamestate/screens/game_end_controller.h"

#include "engine/core/find.h"
#include "engine/core/world.h"
#include "engine/tween/sequence.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/ngui_fullscreen_mask.h"
#include "game/world/avatar/ngui_fullscreen_input_target.h"

namespace frostpick {

using GameStateManagement::GameState;
using GameStateManagement::GameStateManager;
using GUI::NGUIFullscreenMask;

void GameEndController::Update() {
  const NGUIFullscreenInputTarget* target = NGUIFullscreenInputTarget::Instance();
  if (target && target->GetMouseButtonDown(0)) Restart();
}

void GameEndController::Reflect(engine::Fields<GameEndController>& f) {
  f.Field("restartState", &GameEndController::restartState);
}

void GameEndController::Restart() { RestartInto(restartState); }
void GameEndController::ToMainMenu() { RestartInto(GameState::MAIN_MENU); }

void GameEndController::RestartInto(GameState state) {
  // The reload closes this screen with its controller, so the next end screen starts afresh.
  if (restarting_) return;
  restarting_ = true;
  // The fade takes 0.5 s and the load waits 0.6 s, which leaves 0.1 s between the two.
  NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeIn(0.5f); });
  // Not tied to this screen: the reload closes it, and the callback must still run.
  engine::Sequence::Create().AppendInterval(0.6f).AppendCallback([state] {
    // The state is set before the load is asked for, so it is in place for the next state manager.
    GameStateManager::forceNextInitialState = state;
    engine::World::Current().scenes().LoadScene("Entry", engine::LoadSceneMode::Single);
  });
}

void GameEndToMainMenuButton::Reflect(engine::Fields<GameEndToMainMenuButton>& f) {
  f.Field("controller", &GameEndToMainMenuButton::controller);
}

void GameEndToMainMenuButton::OnClick() {
  GameEndController* target = controller ? controller.get() : engine::FindObjectOfType<GameEndController>();
  if (target) target->ToMainMenu();
}

}  // namespace frostpick

