/*
 * Finds the watcher beside a response and reduces it to a yes or no, which derived classes use in
 * their Start to choose their first condition.
 */
#include "game/gamestate/responses/game_state_response.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/gamestate/game_state_change_watcher.h"

namespace frostpick::GameStateManagement::Responses {

// Looked up again on each call rather than cached, so callers must test for nullptr every time.
GameStateChangeWatcher* GameStateResponse::Watcher() const { return GetComponent<GameStateChangeWatcher>(); }

bool GameStateResponse::WatcherIsOn(const char* type) const {
  if (const GameStateChangeWatcher* watcher = Watcher()) return watcher->IsActive();
  engine::Log::Error(std::string(type) + " on '" + gameObject().name() +
                     "' needs a GameStateChangeWatcher on the same object");
  return false;
}

}  // namespace frostpick::GameStateManagement::Responses
