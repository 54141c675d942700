#pragma once
#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/gamestate/game_state.h"

namespace frostpick::GUI::ButtonCallbacks {

// A canvas-UI button that switches state behind the fullscreen masks. A click waits `delay` seconds,
// then at one moment posts Message_FadeMaskTo(1, duration) (cover) and asks the state manager to
// switch to targetState; `duration` + 0.05 s later it posts Message_FadeMaskTo(0, duration)
// (uncover). The mask's timing is its own: the state being left decides by its hide time-out when the
// new one is entered. A switch the manager drops (current state, switch running) still covers and
// uncovers. The delays run on the tween engine's default clock (game time). Needs a Button on its object.
class SwitchToStateMasked final : public frostpick::Helpers::MediatorMonoBehaviour {
 public:
  static void Reflect(engine::Fields<SwitchToStateMasked>& f);

  GameStateManagement::GameState targetState = GameStateManagement::GameState::ENTRY;
  float duration = 0.3f;  // seconds of each fade
  float delay = 0;        // seconds between the click and the cover

  void Start() override;

 private:
  void OnClick();
  void Execute();
};

}  // namespace frostpick::GUI::ButtonCallbacks
