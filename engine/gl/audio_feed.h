#pragma once
// Turns the world's playing AudioSources into the voices AudioOutput plays. Clip samples are converted
// to PCM16 once per clip and kept while the clip lives; a steady frame allocates nothing.
//
// Volume is the source's effective volume (0 when muted) × AudioSystem::masterVolume. A paused source
// stays listed at volume 0, so it keeps its voice. Sound is heard as 2D: the output has no positions.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/audio_output.h"

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace engine::gl {

class AudioFeed {
 public:
  // The voices that should sound now. The result and the samples it points at live until the next
  // Collect or the feed's destruction.
  const std::vector<AudioVoice>& Collect(World& world);
  size_t cachedClips() const { return clips_.size(); }

 private:
  struct CachedClip {
    std::weak_ptr<const AudioClip> source;  // expired: the address may be reused by another clip
    std::vector<int16_t> pcm;
    uint64_t id = 0;
    uint64_t lastUsed = 0;
  };
  const CachedClip& Convert(const std::shared_ptr<const AudioClip>& clip);

  std::vector<AudioVoice> voices_;
  std::unordered_map<const AudioClip*, CachedClip> clips_;
  uint64_t nextClipId_ = 1;
  uint64_t frame_ = 0;
};

}  // namespace engine::gl
