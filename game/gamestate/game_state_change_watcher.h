#pragma once
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/gamestate/game_state.h"
#include "game/core/execution_order.h"

namespace frostpick::GameStateManagement {

class GameStateManager;

// Makes its scene object react to game states: it lists the states in which the object is "on" and
// calls the response components of its own object (not its children's) when the object enters those
// states, when the current state starts to be left while it is on, and when it leaves them.
//
// It subscribes to the state manager at its set-up (the manager's set-up runs first, by execution
// order) and, if the current state is one of its own, enters at once — before any response's Start.
// It stays subscribed through deactivation of its object until it is destroyed, and then removes
// exactly its own three handlers. A watcher listing both the old and the new state of a switch runs
// its exit-start responses and nothing else. Responses are called whether or not they are enabled and
// whether or not the object is active, in the order of the components on the object.
class GameStateChangeWatcher final : public frostpick::Helpers::MediatorMonoBehaviour {
 public:
  // Later than the manager, earlier than the responses on the same object.
  static constexpr int kExecutionOrder = ExecutionOrder::kGameStateWatcher;
  static void Reflect(engine::Fields<GameStateChangeWatcher>& f);

  bool nonOverridable = false;  // a parent's copyToChildren leaves this watcher's list alone
  bool copyToChildren = false;  // at set-up, give this list to the watchers of the active descendants

  // The states in which the object is "on" (set in the scene).
  std::vector<GameState> states;

  bool IsActive() const { return inThisState_; }
  // Replaces the list; nothing is re-evaluated until the next announcement.
  void SetValidStates(std::vector<GameState> list) { states = std::move(list); }
  bool IsValidState(GameState state) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void StartWatching();
  void OnStateChange(GameState newState, GameState oldState);
  void OnExitStartPrivate(GameState newState, GameState oldState);
  void OnEnter();
  void OnExitStart();
  void OnExit();
  template <class Response>
  void CallResponses(void (Response::*operation)(), const char* moment);

  bool inThisState_ = false;
  // The manager subscribed to, so the handlers come off the one they were added to.
  engine::Ref<GameStateManager> watched_;
};

}  // namespace frostpick::GameStateManagement
