#pragma once
#include "engine/core/mono_behaviour.h"
#include "game/gamestate/game_state_responses.h"

namespace frostpick::GameStateManagement {
class GameStateChangeWatcher;
}

namespace frostpick::GameStateManagement::Responses {

// Base of the responses: a behaviour answering the three moments of its watcher, which must sit on the
// same object. A response without one is a wiring error, logged once when it starts; it then acts as
// if its watcher were off.
class GameStateResponse : public engine::MonoBehaviour, public IGameStateChangeResponse {
 public:
  void OnGameStateEnter() override {}
  void OnGameStateExitStart() override {}
  void OnGameStateExit() override {}

 protected:
  // The watcher on this object, or nullptr.
  GameStateChangeWatcher* Watcher() const;
  // Whether the watcher is in its states; logs the missing watcher (naming `type`) and answers false.
  bool WatcherIsOn(const char* type) const;
};

}  // namespace frostpick::GameStateManagement::Responses
