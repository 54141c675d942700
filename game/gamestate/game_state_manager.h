#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/core/value.h"
#include "game/gamestate/game_state.h"
#include "game/gamestate/game_state_action.h"
#include "game/core/execution_order.h"

namespace frostpick::GameStateManagement {

// An announcement: (the state it is about, the state current before the action). Handlers run in the
// order added; a handler is removed by the same (receiver, member function) it was added with.
using StateLifetimeEvent = engine::Event<GameState, GameState>;

// The one authority over the current game state, reached through `Instance()`.
//
// A switch from A to B is two queued actions, run from the per-frame step that follows the request:
//   onExitStart(A, A) · A's hideTimeout of real time · onExit(A, A) · current := B, which notifies
//   currentState's listeners (B, A) · onEnter(B, A)
// With a time-out of 0 all of it happens inside that one per-frame step. From the request on (queued,
// then running) every further request is dropped (no log, nothing kept for later), so the first of two
// requests made in one frame wins; so is a request for the current state.
//
// Set-up (Awake) runs before any other component's of the same activation, by execution order, so
// watchers placed in the same scene find the manager registered. A second manager set up while a live
// one is registered destroys its own scene object (after consuming forceNextInitialState).
//
// A handler that throws stops the switch: the error is logged with the two states (and, for a
// watcher, its object), the rest of the queue is dropped and the manager accepts switches again.
// Deactivating the manager's object pauses a switch; it goes on when the object is active again.
class GameStateManager final : public frostpick::Helpers::MediatorMonoBehaviour {
 public:
  static constexpr int kExecutionOrder = ExecutionOrder::kGameStateManager;
  static void Reflect(engine::Fields<GameStateManager>& f);

  // One-shot initial state of the next manager set up in the running world; cleared by every manager's
  // set-up. `forceNextInitialState = state` sets it; each world keeps its own.
  class ForcedInitialState {
   public:
    ForcedInitialState& operator=(GameState state) {
      Slot() = state;
      return *this;
    }
    bool HasValue() const;
    void Reset() { Slot().reset(); }
    // The running world's value.
    static std::optional<GameState>& Slot();
  };
  static ForcedInitialState forceNextInitialState;
  // The running world's registered manager, or nullptr (none yet, its object is destroyed, or no
  // world is running).
  static GameStateManager* Instance();

  StateLifetimeEvent onEnter;
  StateLifetimeEvent onExit;
  StateLifetimeEvent onExitStart;

  GameState initialState = GameState::ENTRY;   // designer-set
  std::vector<GameStateConfig> stateConfigs;  // per-state settings, looked up by `state`

  // The observable current state; exists from set-up on. Its listeners learn of a new state before
  // the enter announcement.
  frostpick::Helpers::Value<GameState>& CurrentState();
  const frostpick::Helpers::Value<GameState>& CurrentState() const;
  bool HasCurrentState() const { return currentState_ != nullptr; }

  // Requests a switch; see the class comment. `force` is accepted and has no effect.
  void SwitchToState(GameState state, bool force = false);

  bool IsActionRunning() const { return isActionRunning_; }
  std::size_t QueuedActions() const { return actionQueue_.size(); }
  // The record of `state`, or {ENTRY, 0} when it has none.
  GameStateConfig ConfigOf(GameState state) const;

  // For the actions: runs one announcement; false when a handler threw (the switch then stops).
  bool Announce(const StateLifetimeEvent& announcement, GameState about, GameState before);

  void Awake() override;
  void Update() override;

 private:
  void ProcessQueue();
  // Runs after a step: false when the step failed and the switch was given up.
  bool StepSucceeded();
  void Fail(std::string what);
  // "from A to B" of the switch the front action belongs to.
  std::string SwitchText() const;

  std::unique_ptr<frostpick::Helpers::Value<GameState>> currentState_;
  std::vector<std::unique_ptr<IGameStateAction>> actionQueue_;
  bool isActionRunning_ = false;
  // The front action's wait, while it has one.
  bool waiting_ = false;
  double resumeAt_ = 0;
  int waitBeganFrame_ = 0;
  GameState frontOldState_ = GameState::ENTRY;
  std::optional<std::string> failure_;
};

// What a watcher throws when one of its responses fails inside an announcement, so the manager's
// report names the watcher's object.
class GameStateHandlerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace frostpick::GameStateManagement
