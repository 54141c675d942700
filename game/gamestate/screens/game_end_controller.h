#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "engine/ui/ui_handlers.h"
#include "game/gamestate/game_state.h"

namespace frostpick {

// The end screen. A press that began this frame on the widget-toolkit full-screen input target runs
// Restart. Restart and ToMainMenu cover the screen (the mask on "FullscreenMaskRoot", 0.5 s) and
// 0.6 s later, on the tween engine's default clock, force the next state manager's initial state
// (GAME__PLAYING or MAIN_MENU) and load "Entry" alone, which closes every open scene. Saved progress
// is not touched. Only the first call schedules a reload: presses and calls while it is under way are
// ignored (a second reload would restart the freshly loaded game again).
class GameEndController final : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<GameEndController>& f);

  // Where a press on the end screen leads (Restart): play by default; the game's end screen leads to
  // the level select.
  GameStateManagement::GameState restartState = GameStateManagement::GameState::GAME__PLAYING;

  void Restart();
  void ToMainMenu();

  void Update() override;

  bool Restarting() const { return restarting_; }

 private:
  void RestartInto(GameStateManagement::GameState state);

  bool restarting_ = false;
};

// A widget-toolkit button of the end screen that runs ToMainMenu of the GameEndController it names
// (the first in the scene when none is set) when it is clicked.
class GameEndToMainMenuButton final : public engine::MonoBehaviour, public engine::IUIClickHandler {
 public:
  static void Reflect(engine::Fields<GameEndToMainMenuButton>& f);

  engine::Ref<GameEndController> controller;

  void OnClick() override;
};

}  // namespace frostpick
