#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "game/gamestate/game_state.h"

namespace frostpick::GUI::ButtonCallbacks {

// A canvas-UI button that asks the state manager to switch to targetState when clicked. The manager
// drops the request if targetState is current or a switch is running. Needs a Button on its object;
// it listens from its start step on and never stops.
class SwitchToState final : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<SwitchToState>& f);

  GameStateManagement::GameState targetState = GameStateManagement::GameState::ENTRY;

  void Start() override;

 private:
  void Execute();
};

}  // namespace frostpick::GUI::ButtonCallbacks
