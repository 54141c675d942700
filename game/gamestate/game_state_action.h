#pragma once
#include "game/gamestate/game_state.h"

namespace frostpick::GameStateManagement {

class GameStateManager;

// How far an action's work has come: done, or waiting until a moment of real time, after which the
// manager calls the action's Resume from its per-frame step (a later frame, on the main thread).
struct GameStateTask {
  bool done = true;
  double resumeAtRealtime = 0;  // Time::realtimeSinceStartup

  static GameStateTask Done() { return {}; }
  static GameStateTask WaitUntilRealtime(double moment) { return {false, moment}; }
};

// One step of a switch. The manager sets its current state to GetTargetState() when the step starts,
// then runs Execute with the record of the state that was current before (`config`) and that state
// (`oldState`), and goes on once the returned task is done.
class IGameStateAction {
 public:
  virtual ~IGameStateAction() = default;
  virtual GameState GetTargetState() const = 0;
  virtual GameStateTask Execute(const GameStateConfig& config, GameStateManager& manager, GameState oldState) = 0;
  // Called once the task's wait is over; returns the next task.
  virtual GameStateTask Resume(GameStateManager& manager, GameState oldState) = 0;
};

// Leaving `targetState`: onExitStart, the hide time-out of the state being left (real time, whole
// milliseconds; none for 0 or less), then onExit — both with (targetState, oldState).
class GameStateExitAction final : public IGameStateAction {
 public:
  explicit GameStateExitAction(GameState state) : targetState(state) {}
  GameState targetState;

  GameState GetTargetState() const override { return targetState; }
  GameStateTask Execute(const GameStateConfig& config, GameStateManager& manager, GameState oldState) override;
  GameStateTask Resume(GameStateManager& manager, GameState oldState) override;
};

// Entering `targetState`: onEnter with (targetState, oldState), at once. `config` is not used.
class GameStateEnterAction final : public IGameStateAction {
 public:
  explicit GameStateEnterAction(GameState state) : targetState(state) {}
  GameState targetState;

  GameState GetTargetState() const override { return targetState; }
  GameStateTask Execute(const GameStateConfig& config, GameStateManager& manager, GameState oldState) override;
  GameStateTask Resume(GameStateManager&, GameState) override { return GameStateTask::Done(); }
};

}  // namespace frostpick::GameStateManagement
