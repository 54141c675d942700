#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/gamestate/responses/game_state_response.h"

namespace frostpick::GameStateManagement::Responses {

// Enables the listed behaviours while the watcher is on and disables them when it leaves; with
// deactivateOnStart they are disabled at start when the watcher is off. Missing entries are skipped.
class ActivateComponentResponse final : public GameStateResponse {
 public:
  static void Reflect(engine::Fields<ActivateComponentResponse>& f);

  bool deactivateOnStart = true;
  // In a content file each entry is the path of an object; the first behaviour on it is taken.
  std::vector<engine::Ref<engine::Behaviour>> components;

  void SetState(bool state);

  void Start() override;
  void OnGameStateEnter() override { SetState(true); }
  void OnGameStateExit() override { SetState(false); }
};

}  // namespace frostpick::GameStateManagement::Responses
