/*
 * Each frame Collect rebuilds the voice list from the sources the audio system reports as playing,
 * while Convert supplies their samples as 16-bit PCM from a cache keyed by clip address. Voices
 * point into that cache, so an entry used in this frame must survive the periodic sweep.
 */
#include "engine/gl/audio_feed.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/fx/audio_clip.h"
#include "engine/fx/audio_source.h"
#include "engine/fx/audio_system.h"

namespace engine::gl {
namespace {
constexpr uint64_t kIdleFrames = 600;
}

const AudioFeed::CachedClip& AudioFeed::Convert(const std::shared_ptr<const AudioClip>& clip) {
  auto [it, inserted] = clips_.try_emplace(clip.get());
  CachedClip& e = it->second;
  // An expired owner means another clip now sits at an old address. The fresh id makes the output
  // see new data, so Collect can leave the version at 1.
  if (inserted || e.source.expired()) {
    e.source = clip;
    e.id = nextClipId_++;
    const auto data = clip->data();
    e.pcm.resize(data.size());
    std::transform(data.begin(), data.end(), e.pcm.begin(), [](float s) {
      // Clamping first keeps loud samples from overflowing: 1.5 becomes 32767, and 0.5 becomes
      // 16384.
      return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
  }
  e.lastUsed = frame_;
  return e;
}

const std::vector<AudioVoice>& AudioFeed::Collect(World& world) {
  ++frame_;
  voices_.clear();
  AudioSystem& system = world.Subsystem<AudioSystem>();
  const float master = std::clamp(system.masterVolume, 0.0f, 1.0f);
  for (const AudioSource* source : system.playingSources()) {
    if (!source->clip || source->clip->samples() == 0) continue;
    const CachedClip& clip = Convert(source->clip);
    AudioVoice v;
    // Instance ids are never reused, so a replaced source never inherits another one's voice.
    v.voiceId = (uint64_t{1} << 63) | static_cast<uint32_t>(source->GetInstanceID());
    v.playSerial = source->playCount();
    v.clip = {clip.id, 1, clip.pcm.data(), clip.pcm.size(), source->clip->frequency(), source->clip->channels()};
    v.volume = source->isPaused() ? 0.0f : source->EffectiveVolume() * master;
    v.loop = source->loop;
    voices_.push_back(v);
  }
  // The sweep runs every 120 frames: a living clip last used in frame 100 is dropped in frame 720,
  // the first sweep more than 600 frames later.
  if (frame_ % 120 == 0) {
    for (auto it = clips_.begin(); it != clips_.end();) {
      if (it->second.source.expired() || frame_ - it->second.lastUsed > kIdleFrames) it = clips_.erase(it);
      else ++it;
    }
  }
  return voices_;
}

}  // namespace engine::gl
