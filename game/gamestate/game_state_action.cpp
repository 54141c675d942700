/*
 * Carries out the two halves of a switch for the state manager. Leaving announces onExitStart, may
 * hand back a task that waits out the hide time-out, and announces onExit from Resume; entering
 * announces onEnter and is done.
 */
#include "game/gamestate/game_state_action.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/gamestate/game_state_manager.h"

namespace frostpick::GameStateManagement {

GameStateTask GameStateExitAction::Execute(const GameStateConfig& config, GameStateManager& manager,
                                           GameState oldState) {
  // Done does not mean success here: Announce has recorded the failure, and the manager checks for
  // that before it reads the task.
  if (!manager.Announce(manager.onExitStart, targetState, oldState)) return GameStateTask::Done();
  // 0.3 s gives 300 and a wait; 0.0004 s gives 0 and goes straight on to Resume.
  const double milliseconds = std::round(static_cast<double>(config.hideTimeout) * 1000.0);
  // Not `> 0` on the float: a time-out below half a millisecond rounds to no wait at all.
  if (milliseconds >= 1.0)
    return GameStateTask::WaitUntilRealtime(engine::Time::realtimeSinceStartupAsDouble() + milliseconds / 1000.0);
  return Resume(manager, oldState);
}

GameStateTask GameStateExitAction::Resume(GameStateManager& manager, GameState oldState) {
  manager.Announce(manager.onExit, targetState, oldState);
  return GameStateTask::Done();
}

GameStateTask GameStateEnterAction::Execute(const GameStateConfig&, GameStateManager& manager, GameState oldState) {
  manager.Announce(manager.onEnter, targetState, oldState);
  return GameStateTask::Done();
}

}  // namespace frostpick::GameStateManagement
