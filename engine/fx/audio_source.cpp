/*
 * Keeps a source's playback clock and its place in the AudioSystem list. Play resets the clock and
 * lists the source, Stop resets it and takes the source off, and Pause only halts the clock.
 * Update advances the time and wraps or stops at the clip's end.
 */
#include "engine/fx/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/reflection.h"
#include "engine/fx/audio_clip_library.h"
#include "engine/fx/audio_system.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 3;

std::string Describe(const AudioSource& s) { return "AudioSource on \"" + s.gameObject().name() + "\""; }

}  // namespace

void AudioSource::Reflect(Fields<AudioSource>& f) {
  f.Field("clipName", &AudioSource::clipName)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("priority", &AudioSource::priority)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::ResolveClipName() {
  if (clipName == resolvedClipName_) return;
  // Stored before the lookup, so a name that fails is not looked up and logged again until it
  // changes.
  resolvedClipName_ = clipName;
  if (clipName.empty()) return;
  clip = AudioClipLibrary::Get(clipName);
  if (!clip) Log::Error(Describe(*this) + " has no clip: '" + clipName + "' could not be found");
}

AudioSource::~AudioSource() {
  // Covers a source destroyed while still listed, whose pointer would otherwise dangle in
  // AudioSystem.
  if (registered_ && World::HasCurrent())
    if (auto* audio = World::Current().FindSubsystem<AudioSystem>()) audio->Remove(*this);
}

void AudioSource::OnEnable() {
  ResolveClipName();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Register(bool on) {
  // Restarting a playing source ends here, so it is listed once and keeps its place.
  if (on == registered_) return;
  registered_ = on;
  AudioSystem& audio = World::Current().Subsystem<AudioSystem>();
  if (on) audio.Add(*this);
  else audio.Remove(*this);
}

void AudioSource::Play() {
  ResolveClipName();
  if (!clip) {
    Log::Warning(Describe(*this) + " has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning(Describe(*this) + " cannot play while it is disabled or its object is inactive");
    return;
  }
  time_ = 0;
  // Update skips this frame, so time that passed before Play is not counted as playback.
  startedFrame_ = Time::frameCount();
  ++playCount_;
  playing_ = true;
  paused_ = false;
  Register(true);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  Register(false);
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
  float length = clip ? clip->length() : 0.0f;
  time_ = std::isnan(seconds) ? 0.0 : static_cast<double>(std::clamp(seconds, 0.0f, length));
}

float AudioSource::EffectiveVolume() const { return mute || std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Update() {
  if (!playing_ || paused_ || startedFrame_ == Time::frameCount()) return;
  if (!clip) {  // the clip was taken away while playing
    Stop();
    return;
  }
  double rate = std::isnan(pitch) ? 1.0 : static_cast<double>(std::clamp(pitch, 0.0f, kMaxPitch));
  time_ += static_cast<double>(Time::unscaledDeltaTime()) * rate;
  double length = clip->length();
  if (time_ < length) return;
  // At 1.9 s of a 2 s clip, a step of 0.2 reaches 2.1 and wraps to 0.1; fmod also handles steps
  // longer than the clip. An empty clip stops even when looping, which avoids dividing by zero.
  if (loop && length > 0) time_ = std::fmod(time_, length);
  else Stop();
}

}  // namespace engine
