/*
 * Ties the active flag of its own object to the watcher's state.
 */
#include "game/gamestate/responses/activate_response.h"

#include "engine/core/game_object.h"

namespace frostpick::GameStateManagement::Responses {

void ActivateResponse::Reflect(engine::Fields<ActivateResponse>& f) {
  f.Field("deactivateOnStart", &ActivateResponse::deactivateOnStart);
}

void ActivateResponse::Start() {
  // A missing watcher answers false here, so the object is hidden in that case as well.
  if (deactivateOnStart && !WatcherIsOn("ActivateResponse")) gameObject().SetActive(false);
}

void ActivateResponse::OnGameStateEnter() { gameObject().SetActive(true); }

void ActivateResponse::OnGameStateExit() { gameObject().SetActive(false); }

}  // namespace frostpick::GameStateManagement::Responses

