#include "game/gamestate/game_state_manager.h"

#include <exception>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/world_state.h"

namespace frostpick::GameStateManagement {
namespace {

// The running world's manager and its one-shot initial state: a world never sees another's.
struct ManagerState {
  engine::Ref<GameStateManager> registered;
  std::optional<GameState> forced;
};

}  // namespace

GameStateManager::ForcedInitialState GameStateManager::forceNextInitialState;

std::optional<GameState>& GameStateManager::ForcedInitialState::Slot() {
  return Helpers::WorldState<ManagerState>::Current().forced;
}

bool GameStateManager::ForcedInitialState::HasValue() const {
  return Helpers::WorldState<ManagerState>::CurrentOrDefault().forced.has_value();
}

void GameStateManager::Reflect(engine::Fields<GameStateManager>& f) {
  f.Field("initialState", &GameStateManager::initialState).Hidden("stateConfigs", &GameStateManager::stateConfigs);
}

GameStateManager* GameStateManager::Instance() {
  return Helpers::WorldState<ManagerState>::CurrentOrDefault().registered.get();
}

frostpick::Helpers::Value<GameState>& GameStateManager::CurrentState() {
  ENGINE_ASSERT(currentState_, "the state manager's current state exists from its set-up on");
  return *currentState_;
}

const frostpick::Helpers::Value<GameState>& GameStateManager::CurrentState() const {
  ENGINE_ASSERT(currentState_, "the state manager's current state exists from its set-up on");
  return *currentState_;
}

void GameStateManager::Awake() {
  MediatorMonoBehaviour::Awake();
  // The announcements start out empty: announcing to nobody is safe with engine::Event.
  if (std::optional<GameState>& forced = forceNextInitialState.Slot()) initialState = *forced;
  forceNextInitialState.Reset();
  currentState_ = std::make_unique<frostpick::Helpers::Value<GameState>>(initialState);
  actionQueue_.clear();
  if (GameStateManager* other = Instance(); other && other != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  Helpers::WorldState<ManagerState>::Current().registered.Reset(this);
}

void GameStateManager::SwitchToState(GameState state, bool /*force*/) {
  // A switch already queued counts as under way: queued behind it, this one would leave the state
  // that is still current (the one the first switch is about to leave) and enter it again.
  if (!currentState_ || isActionRunning_ || !actionQueue_.empty() || state == currentState_->_()) return;
  actionQueue_.push_back(std::make_unique<GameStateExitAction>(currentState_->_()));
  actionQueue_.push_back(std::make_unique<GameStateEnterAction>(state));
}

// The first record wins if a state has several. The result is a copy, so a listener that edits
// stateConfigs can't alter the step in progress.
GameStateConfig GameStateManager::ConfigOf(GameState state) const {
  for (const GameStateConfig& c : stateConfigs)
    if (c.state == state) return c;
  return GameStateConfig{};
}

void GameStateManager::Update() {
  if (!isActionRunning_) {
    if (actionQueue_.empty()) return;
    // Raised before the first action, so a SwitchToState call made by a listener is dropped and
    // the queue can't grow while it is being worked.
    isActionRunning_ = true;
  }
  ProcessQueue();
}

void GameStateManager::ProcessQueue() {
  // Resumes the front action when its wait is over (real time, and never in the frame it began).
  if (waiting_) {
    // A 0.3 s wait begun at real time 10.0 ends in the first later frame that reaches 10.3.
    if (engine::Time::frameCount() <= waitBeganFrame_ ||
        engine::Time::realtimeSinceStartupAsDouble() < resumeAt_)
      return;
    waiting_ = false;
    const GameStateTask task = actionQueue_.front()->Resume(*this, frontOldState_);
    if (!StepSucceeded()) return;
    if (!task.done) {
      waiting_ = true, resumeAt_ = task.resumeAtRealtime, waitBeganFrame_ = engine::Time::frameCount();
      return;
    }
    actionQueue_.erase(actionQueue_.begin());
  }
  while (!actionQueue_.empty()) {
    IGameStateAction& action = *actionQueue_.front();
    // The record of the state current before the action: an exit action gets the state it leaves.
    const GameStateConfig config = ConfigOf(currentState_->_());
    // Kept in a member because Set overwrites the current state, and Resume and SwitchText need
    // the old one afterwards.
    frontOldState_ = currentState_->_();
    try {
      currentState_->Set(action.GetTargetState());
    } catch (const std::exception& e) {
      Fail(std::string("a listener of the current state failed: ") + e.what());
    }
    if (!StepSucceeded()) return;
    const GameStateTask task = action.Execute(config, *this, frontOldState_);
    // A failure has cleared the queue and destroyed `action` with it, so the method must return
    // without touching either.
    if (!StepSucceeded()) return;
    if (!task.done) {
      waiting_ = true, resumeAt_ = task.resumeAtRealtime, waitBeganFrame_ = engine::Time::frameCount();
      return;
    }
    // Erased only once done: until then Resume and SwitchText read the action from the front.
    actionQueue_.erase(actionQueue_.begin());
  }
  isActionRunning_ = false;
}

// Turns an exception from a listener into a recorded failure, so it can't escape into the frame
// step; the calling action returns, and StepSucceeded then ends the switch.
bool GameStateManager::Announce(const StateLifetimeEvent& announcement, GameState about, GameState before) {
  try {
    announcement.Invoke(about, before);
    return true;
  } catch (const std::exception& e) {
    Fail(e.what());
  } catch (...) {
    Fail("unknown error");
  }
  return false;
}

// Keeps the first failure of a step, the one closest to the cause.
void GameStateManager::Fail(std::string what) {
  if (!failure_) failure_ = std::move(what);
}

// The current state is not rolled back. From MAIN_MENU to SHOP, a failing onExit listener leaves
// MAIN_MENU, but a failing onEnter listener leaves SHOP, which was set before the announcement.
// The message is built before the queue is cleared, since SwitchText reads the queue.
bool GameStateManager::StepSucceeded() {
  if (!failure_) return true;
  engine::Log::Error("Game state switch " + SwitchText() + " failed: " + *failure_ +
                     "; the rest of the switch is dropped");
  failure_.reset();
  actionQueue_.clear();
  waiting_ = false;
  isActionRunning_ = false;
  return false;
}

// Gives the same text in both halves: with the exit action in front, "from MAIN_MENU to SHOP"
// comes from the two queued actions; with only the enter action left, from frontOldState_ and its
// target.
std::string GameStateManager::SwitchText() const {
  if (actionQueue_.empty()) return {};
  const IGameStateAction& front = *actionQueue_.front();
  // An exit action leaves its target for the enter action behind it; an enter action was reached
  // from the state current before it.
  if (dynamic_cast<const GameStateExitAction*>(&front)) {
    const GameState to = actionQueue_.size() > 1 ? actionQueue_[1]->GetTargetState() : front.GetTargetState();
    return "from " + GameStateName(front.GetTargetState()) + " to " + GameStateName(to);
  }
  return "from " + GameStateName(frontOldState_) + " to " + GameStateName(front.GetTargetState());
}

}  // namespace frostpick::GameStateManagement

