/*
 * Turns the state manager's announcements into calls on the response components of one object.
 * Set-up first hands the list of states to descendants if asked, then subscribes and enters at
 * once when the current state is listed. After that, inThisState_ remembers whether the object is
 * on, and responses run only when an announcement changes that or an exit starts while it is on.
 */
#include "game/gamestate/game_state_change_watcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/game_state_responses.h"

namespace frostpick::GameStateManagement {

void GameStateChangeWatcher::Reflect(engine::Fields<GameStateChangeWatcher>& f) {
  f.Field("nonOverridable", &GameStateChangeWatcher::nonOverridable)
      .Field("copyToChildren", &GameStateChangeWatcher::copyToChildren)
      .Field("states", &GameStateChangeWatcher::states);
}

bool GameStateChangeWatcher::IsValidState(GameState state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

void GameStateChangeWatcher::Awake() {
  MediatorMonoBehaviour::Awake();
  if (copyToChildren) {
    // This object's watchers and those of its active descendants, this one included. Copies, not one
    // shared list: each watcher owns what it reads, whatever is destroyed first.
    for (GameStateChangeWatcher* w : gameObject().GetComponentsInChildren<GameStateChangeWatcher>())
      if (w != this && !w->nonOverridable) w->states = states;
  }
  StartWatching();
}

void GameStateChangeWatcher::StartWatching() {
  GameStateManager* manager = GameStateManager::Instance();
  // HasCurrentState comes before any use of CurrentState(), which asserts that the state exists.
  if (!manager || !manager->HasCurrentState()) {
    engine::Log::Error("GameStateChangeWatcher on '" + gameObject().name() +
                       "' found no GameStateManager set up before it: it stays off");
    return;
  }
  watched_.Reset(manager);
  manager->onEnter.Add(this, &GameStateChangeWatcher::OnStateChange);
  manager->onExitStart.Add(this, &GameStateChangeWatcher::OnExitStartPrivate);
  manager->onExit.Add(this, &GameStateChangeWatcher::OnStateChange);
  // A watcher set up after its state was entered gets no announcement for it, so it catches up
  // here.
  if (IsValidState(manager->CurrentState()._())) {
    inThisState_ = true;
    OnEnter();
  }
}

// Works from watched_, not Instance(): it is empty when the watcher never subscribed, and then
// there is nothing to remove.
void GameStateChangeWatcher::OnDestroy() {
  GameStateManager* manager = watched_.get();
  if (!manager) return;
  manager->onEnter.Remove(this, &GameStateChangeWatcher::OnStateChange);
  manager->onExitStart.Remove(this, &GameStateChangeWatcher::OnExitStartPrivate);
  manager->onExit.Remove(this, &GameStateChangeWatcher::OnStateChange);
  watched_.Reset();
}

// Serves both onEnter and onExit. Leaving SHOP for MAIN_MENU, onExit still carries SHOP, so a
// watcher listing only SHOP changes nothing; the following onEnter carries MAIN_MENU and runs the
// exit responses.
void GameStateChangeWatcher::OnStateChange(GameState newState, GameState /*oldState*/) {
  const bool valid = IsValidState(newState);
  if (valid && !inThisState_) {
    inThisState_ = true;
    OnEnter();
  } else if (!valid && inThisState_) {
    // The flag goes off even if an exit response fails, so the watcher never stays "on" in a state
    // it doesn't list.
    struct ClearOnLeave {
      bool& flag;
      ~ClearOnLeave() { flag = false; }
    } clear{inThisState_};
    // IsActive() still answers true while these responses run.
    OnExit();
  }
}

void GameStateChangeWatcher::OnExitStartPrivate(GameState /*newState*/, GameState /*oldState*/) {
  if (inThisState_) OnExitStart();
}

void GameStateChangeWatcher::OnEnter() {
  CallResponses<IGameStateEnterResponse>(&IGameStateEnterResponse::OnGameStateEnter, "OnGameStateEnter");
}

void GameStateChangeWatcher::OnExitStart() {
  CallResponses<IGameStateExitStartResponse>(&IGameStateExitStartResponse::OnGameStateExitStart,
                                             "OnGameStateExitStart");
}

void GameStateChangeWatcher::OnExit() {
  CallResponses<IGameStateExitResponse>(&IGameStateExitResponse::OnGameStateExit, "OnGameStateExit");
}

// Finds the responses by dynamic_cast, so a component takes part just by implementing the
// interface. The first failure ends the round: later responses are not called, and a standard
// exception is rethrown with the object, class and moment in its text. During a switch, the
// manager's Announce catches it and the rest of the switch is dropped.
template <class Response>
void GameStateChangeWatcher::CallResponses(void (Response::*operation)(), const char* moment) {
  const auto& components = gameObject().components();
  // By index: a response may add components to the object (removals wait for the end of the frame).
  for (size_t i = 0; i < components.size(); ++i) {
    auto* response = dynamic_cast<Response*>(components[i].get());
    if (!response) continue;
    try {
      (response->*operation)();
    } catch (const std::exception& e) {
      // A component without reflection data has no class name to report, hence the fallback text
      // below.
      const engine::ReflectedClass* cls = engine::Reflection::Of(*components[i]);
      throw GameStateHandlerError("state watcher on '" + gameObject().name() + "': " +
                                  (cls ? cls->name : std::string("a response")) + "." + moment + " failed: " +
                                  e.what());
    }
  }
}

}  // namespace frostpick::GameStateManagement

