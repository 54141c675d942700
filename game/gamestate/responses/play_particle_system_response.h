#pragma once
#include "engine/data/reflection.h"
#include "game/gamestate/responses/game_state_response.h"

namespace frostpick::GameStateManagement::Responses {

// Plays the particle system of its object while the watcher is on. It stops when leaving starts, or,
// with stopOnExitComplete, only once the state has been left (playing through the hide time-out);
// with `clear` stopping also removes the live particles. An object without a particle system is
// skipped silently.
class PlayParticleSystemResponse final : public GameStateResponse {
 public:
  static void Reflect(engine::Fields<PlayParticleSystemResponse>& f);

  bool stopOnExitComplete = false;
  bool clear = true;

  void Start() override;
  void OnGameStateEnter() override;
  void OnGameStateExitStart() override;
  void OnGameStateExit() override;

 private:
  void Play();
  void Stop();
};

}  // namespace frostpick::GameStateManagement::Responses
