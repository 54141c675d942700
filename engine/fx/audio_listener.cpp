/*
 * Adds the listener to the current world's AudioSystem while it is enabled and takes it out on
 * disable.
 */
#include "engine/fx/audio_listener.h"

#include "engine/core/world.h"
#include "engine/data/reflection.h"
#include "engine/fx/audio_system.h"

namespace engine {

void AudioListener::OnEnable() { World::Current().Subsystem<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() { World::Current().Subsystem<AudioSystem>().RemoveListener(*this); }

}  // namespace engine
