#include "game/feel/sound_settings.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/reflection.h"
#include "engine/fx/audio_source.h"
#include "engine/fx/audio_system.h"
#include "game/feel/game_settings.h"

namespace frostpick {

void SoundSettings::Reflect(engine::Fields<SoundSettings>& f) {
  f.Field("musicClip", &SoundSettings::musicClip).Field("musicVolume", &SoundSettings::musicVolume);
}

namespace {
constexpr const char* kMusicObject = "MusicLoop";
}

bool SoundSettings::IsMusic(const engine::AudioSource& source) { return source.gameObject().name() == kMusicObject; }

void SoundSettings::Awake() {
  engine::GameObject& object = engine::GameObject::Create(kMusicObject, &transform());
  engine::AudioSource* music = object.AddComponent<engine::AudioSource>();
  music->playOnAwake = false;
  music->loop = true;
  music->priority = 0;  // the loop keeps its voice whatever else plays
  music->volume = musicVolume;
  music->clipName = musicClip;
  music_.Reset(music);
}

// Switched off and on again (its object hidden and shown): the loop stopped with it, so play it again.
void SoundSettings::OnEnable() { applied_ = false; }

void SoundSettings::Update() {
  if (!applied_ || revision_ != GameSettings::Revision()) Apply();
  // Effects start all the time from pooled objects (players, hit effects), so every playing one is
  // set as the setting says, both ways: a player muted while effects were off plays again later.
  for (engine::AudioSource* source : engine::World::Current().Subsystem<engine::AudioSystem>().playingSources())
    if (!IsMusic(*source)) source->mute = !soundEffects_;
}

void SoundSettings::Apply() {
  applied_ = true;
  revision_ = GameSettings::Revision();
  const GameSettings settings = GameSettings::Load();
  engine::World::Current().Subsystem<engine::AudioSystem>().masterVolume = settings.masterVolume;
  soundEffects_ = settings.soundEffects;
  engine::AudioSource* music = music_.get();
  if (!music) return;
  music->volume = musicVolume;
  if (settings.music && !music->isPlaying()) music->Play();
  if (!settings.music && music->isPlaying()) music->Stop();
}

}  // namespace frostpick
