/*
 * Drives the particle system on its object from the watcher's moments, looking the component up at
 * each call instead of keeping it.
 */
#include "game/gamestate/responses/play_particle_system_response.h"

#include "engine/fx/particle_system.h"

namespace frostpick::GameStateManagement::Responses {

void PlayParticleSystemResponse::Reflect(engine::Fields<PlayParticleSystemResponse>& f) {
  f.Field("stopOnExitComplete", &PlayParticleSystemResponse::stopOnExitComplete)
      .Field("clear", &PlayParticleSystemResponse::clear);
}

void PlayParticleSystemResponse::Play() {
  if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Play();
}

void PlayParticleSystemResponse::Stop() {
  if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Stop(clear);
}

void PlayParticleSystemResponse::Start() {
  // Both cases are settled here, so a system already playing is stopped when the watcher is off.
  if (WatcherIsOn("PlayParticleSystemResponse")) Play();
  else Stop();
}

void PlayParticleSystemResponse::OnGameStateEnter() { Play(); }

void PlayParticleSystemResponse::OnGameStateExitStart() {
  // The two exit handlers test the flag in opposite senses, so only one of them stops the system.
  if (!stopOnExitComplete) Stop();
}

void PlayParticleSystemResponse::OnGameStateExit() {
  if (stopOnExitComplete) Stop();
}

}  // namespace frostpick::GameStateManagement::Responses

