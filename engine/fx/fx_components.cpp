/*
 * Makes the audio and particle types known to the reflection layer by name. The records that make
 * up a particle system's settings are registered before the component, with ParticleRange and
 * ParticleBurst ahead of the settings that hold them.
 */
#include "engine/fx/fx_components.h"

#include "engine/data/reflection.h"
#include "engine/fx/audio_listener.h"
#include "engine/fx/audio_source.h"
#include "engine/fx/particle_system.h"

namespace engine {

void RegisterFxComponents() {
  RegisterComponent<AudioListener, MonoBehaviour>("AudioListener");
  RegisterComponent<AudioSource, MonoBehaviour>("AudioSource");
  RegisterRecord<ParticleRange>("ParticleRange");
  RegisterRecord<ParticleMainSettings>("ParticleMainSettings");
  RegisterRecord<ParticleBurst>("ParticleBurst");
  RegisterRecord<ParticleEmissionSettings>("ParticleEmissionSettings");
  RegisterRecord<ParticleShapeSettings>("ParticleShapeSettings");
  RegisterComponent<ParticleSystem, MonoBehaviour>("ParticleSystem");
}

}  // namespace engine
