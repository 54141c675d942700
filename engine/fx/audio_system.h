#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;
class AudioListener;

// The world's audio state for a device to read: the sources now playing and the listener.
// `World::Current().Subsystem<AudioSystem>()`. Sources and listeners register themselves; a source
// leaves the list when it stops, is disabled or is destroyed, so the pointers are valid while listed.
class AudioSystem final : public WorldSubsystem {
 public:
  // Playing (or paused) sources in the order they started. Transient: read it, do not store it.
  const std::vector<AudioSource*>& playingSources() const { return playing_; }
  // The enabled AudioListener most recently enabled, or nullptr.
  AudioListener* listener() const;
  float masterVolume = 1;  // 0..1, for the device

  // --- used by AudioSource and AudioListener ---
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

 private:
  std::vector<AudioSource*> playing_;
  std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace engine
