#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/mono_behaviour.h"
#include "engine/fx/audio_clip.h"

namespace engine {

template <class T>
class Fields;

// Plays an AudioClip. The engine keeps the playback state (playing, time) itself, so headless runs
// and tests behave exactly like window runs; an audio device reads the playing sources from
// AudioSystem and only turns them into sound.
//
// Playback runs on real time (unscaled), as sound does on any device: a time scale of 0 pauses the
// game, not its sounds. Time advances by real time × pitch from the frame after Play. A non-looping
// source stops by itself when its time reaches the clip's length; a looping one wraps.
// Disabling the source or deactivating its object stops it; with playOnAwake (and a clip) it plays
// each time it becomes active and enabled.
class AudioSource : public MonoBehaviour {
 public:
  // Designer fields "clipName", "volume", "pitch", "loop", "mute", "priority", "spatialBlend",
  // "playOnAwake".
  static void Reflect(Fields<AudioSource>& f);

  // What plays. Code may set it directly; content names it by `clipName`.
  std::shared_ptr<const AudioClip> clip;
  // An AudioClipLibrary clip by name. When the name changed since it was last looked up, the source
  // replaces `clip` with the library's clip as it becomes active and enabled and at Play (an unknown
  // name is logged and leaves no clip). Empty: `clip` is left as code set it.
  std::string clipName;
  float volume = 1;         // 0..1 (clamped when read)
  float pitch = 1;          // playback rate, 0..3 (clamped when used)
  bool loop = false;
  bool mute = false;
  int priority = 128;       // 0 (most important) .. 256 (least): who keeps a voice when voices run out
  float spatialBlend = 0;   // 0: plain 2D sound, 1: fully 3D at the object's position
  bool playOnAwake = true;

  ~AudioSource() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts the clip from the beginning (restarts a playing source). Without a clip: a warning and no
  // playback. On an inactive object or a disabled source: a warning and no playback.
  void Play();
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const { return playing_; }
  // How many times Play started the clip: a device restarts its voice when this moves.
  uint32_t playCount() const { return playCount_; }
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(time_); }
  // Moves the playback position (clamped to the clip).
  void SetTime(float seconds);
  float EffectiveVolume() const;  // volume clamped, 0 when muted

 private:
  void Register(bool on);
  void ResolveClipName();
  std::string resolvedClipName_;
  double time_ = 0;
  int startedFrame_ = -1;
  bool playing_ = false;
  bool paused_ = false;
  bool registered_ = false;
  uint32_t playCount_ = 0;
};

}  // namespace engine
