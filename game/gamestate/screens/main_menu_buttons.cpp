#include "game/gamestate/screens/main_menu_buttons.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/feel/ui_build.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/levels/level_flow_controller.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/gamestate/levels/level_progress.h"
#include "game/gamestate/ngui_fullscreen_mask.h"

namespace frostpick {
namespace {
using GameStateManagement::GameState;
using GameStateManagement::GameStateManager;
using GUI::NGUIFullscreenMask;
constexpr int kSortingOrder = 20;  // over the menu's widgets, under the full-screen mask

// Covers the screen and asks for `state`; false when the manager is busy (nothing is done then).
bool Leave(GameState state) {
  GameStateManager* manager = GameStateManager::Instance();
  if (!manager || manager->IsActionRunning()) return false;
  NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeIn(0.5f); });
  manager->SwitchToState(state);
  return true;
}
}  // namespace

void MainMenuButtons::Awake() {
  manager_.Reset(engine::FindObjectOfType<LevelManager>());
  engine::GameObject& canvas = UiBuild::Canvas("MenuButtons", transform(), kSortingOrder);
  play_ = &UiBuild::Button("Play", canvas.transform(), {.anchor = {0.5f, 0.5f}, .position = {0, -150}, .size = {340, 90}},
                           "PLAY", 44);
  levels_ = &UiBuild::Button("Levels", canvas.transform(), {.anchor = {0.5f, 0.5f}, .position = {0, -262}, .size = {340, 76}},
                             "LEVELS", 34);
  play_->onClick.Add([ref = engine::Ref<MainMenuButtons>(this)] {
    if (ref) ref->Play();
  });
  levels_->onClick.Add([ref = engine::Ref<MainMenuButtons>(this)] {
    if (ref) ref->ToLevelSelect();
  });
}

void MainMenuButtons::Play() {
  if (leaving_) return;
  GameStateManager* manager = GameStateManager::Instance();
  if (!manager || manager->IsActionRunning()) return;
  if (manager_ && manager_->levels) {
    const int32_t next = LevelProgress::NextToPlay(manager_->levels->Length());
    // The level being played (a replay left for the menu) goes on rather than being started afresh.
    if (next != manager_->CurrentIndex()) LevelFlowController::Pick(*manager_, next);
  }
  leaving_ = Leave(GameState::GAME__PLAYING);
}

void MainMenuButtons::ToLevelSelect() {
  if (!leaving_) leaving_ = Leave(GameState::LEVEL_SELECT);
}

}  // namespace frostpick
