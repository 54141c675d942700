#pragma once

namespace frostpick::GameStateManagement {

// What a response does at the three moments of a state change. Called only by the
// GameStateChangeWatcher on the response's own object.
class IGameStateEnterResponse {
 public:
  virtual ~IGameStateEnterResponse() = default;
  // The watcher has entered its states.
  virtual void OnGameStateEnter() = 0;
};

class IGameStateExitStartResponse {
 public:
  virtual ~IGameStateExitStartResponse() = default;
  // The current state starts to be left while the watcher is in its states.
  virtual void OnGameStateExitStart() = 0;
};

class IGameStateExitResponse {
 public:
  virtual ~IGameStateExitResponse() = default;
  // The watcher has left its states.
  virtual void OnGameStateExit() = 0;
};

// All three: every response of the framework implements it.
class IGameStateChangeResponse : public IGameStateEnterResponse,
                                 public IGameStateExitStartResponse,
                                 public IGameStateExitResponse {};

}  // namespace frostpick::GameStateManagement
