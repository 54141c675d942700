#pragma once
#include <cstdint>
#include <string>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Fields;
class AudioSource;
}  // namespace engine

namespace frostpick {

// Makes the sound follow the player's settings (GameSettings): the master volume for everything, the
// sound effects muted when they are off, and the quiet music loop (the clip named `musicClip`, at
// `musicVolume`) played on a child object "MusicLoop" while music is on. Settings are read again whenever
// they are saved (the revision moves). The menus and the end screen have one each, quieter than play;
// a loop of another SoundSettings is music too, never muted as an effect.
class SoundSettings : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<SoundSettings>& f);

  std::string musicClip = "music";
  float musicVolume = 0.35f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Whether `source` is one of the music loops (they stay on when sound effects are off).
  static bool IsMusic(const engine::AudioSource& source);

  engine::AudioSource* Music() const { return music_.get(); }

 private:
  void Apply();

  engine::Ref<engine::AudioSource> music_;
  uint32_t revision_ = 0;
  bool soundEffects_ = true;
  bool applied_ = false;
};

}  // namespace frostpick
