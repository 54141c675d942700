#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "game/gamestate/game_state.h"

namespace frostpick {

// The main menu screen. Each time it becomes enabled and active it uncovers the screen (the mask on
// "FullscreenMaskRoot", over its default duration); while it is active, a press that began this frame
// on the widget-toolkit full-screen input target covers the screen over 0.5 s and asks the state
// manager for `nextState` (dropped there while a switch runs: the screen is covered again, nothing more).
// Without an input target it waits; without a mask or a manager those steps are skipped.
class MainMenuController final : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<MainMenuController>& f);

  GameStateManagement::GameState nextState = GameStateManagement::GameState::GAME__PLAYING;
  // Off where the menu has buttons of its own (MainMenuButtons): then a press anywhere does nothing.
  bool pressAnywhere = true;

  void OnEnable() override;
  void Update() override;
};

}  // namespace frostpick
