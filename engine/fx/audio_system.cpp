/*
 * Holds a world's playing sources and enabled listeners as two lists in the order they were added.
 * Listeners are kept as Refs, so listener() walks back from the newest and skips those that give
 * null.
 */
#include "engine/fx/audio_system.h"

#include <algorithm>

#include "engine/fx/audio_listener.h"
#include "engine/fx/audio_source.h"

namespace engine {

void AudioSystem::Add(AudioSource& source) {
  if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  auto it = std::find(playing_.begin(), playing_.end(), &source);
  if (it != playing_.end()) playing_.erase(it);
}

AudioListener* AudioSystem::listener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->get()) return l;
  return nullptr;
}

void AudioSystem::AddListener(AudioListener& listener) {
  // Moves a listener that is enabled again to the end, where listener() looks first.
  RemoveListener(listener);
  listeners_.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
}

}  // namespace engine
