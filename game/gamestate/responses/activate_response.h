#pragma once
#include "engine/data/reflection.h"
#include "game/gamestate/responses/game_state_response.h"

namespace frostpick::GameStateManagement::Responses {

// Shows its object while the watcher is on: activates it on enter, deactivates it on exit. The object
// must be active when its scene loads (an object that starts inactive never sets its watcher up);
// with deactivateOnStart it hides itself at start when the watcher is off.
class ActivateResponse final : public GameStateResponse {
 public:
  static void Reflect(engine::Fields<ActivateResponse>& f);

  bool deactivateOnStart = true;

  void Start() override;
  void OnGameStateEnter() override;
  void OnGameStateExit() override;
};

}  // namespace frostpick::GameStateManagement::Responses
