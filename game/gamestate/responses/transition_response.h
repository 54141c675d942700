#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/gamestate/responses/game_state_response.h"
#include "game/gamestate/transitions/transition.h"

namespace frostpick::GameStateManagement::Responses {

// Starts transitions at the moments of its watcher: on enter it stops the out-animations (one may
// still run from an earlier exit) and starts the in-animations; when leaving starts it stops the
// in-animations and starts the out-animations. The transitions may sit on any object; missing
// entries are skipped. The hide time-out of the state being left is what lets the out-animations play.
class TransitionResponse final : public GameStateResponse {
 public:
  static void Reflect(engine::Fields<TransitionResponse>& f);

  std::vector<engine::Ref<Transitions::Transition>> inAnimations;
  std::vector<engine::Ref<Transitions::Transition>> outAnimations;

  void OnGameStateEnter() override;
  void OnGameStateExitStart() override;
};

}  // namespace frostpick::GameStateManagement::Responses
