/*
 * Plays named sounds through audio players recycled in one pool per name. Start resolves the clips
 * and builds the pools; Play takes a player from its name's pool, starts it and lists it as
 * playing; Update moves stopped players from that list back to their pools. List entries point
 * into the pool map, so Start empties both together.
 */
#include "game/effects/easy_sounds.h"

#include <stdexcept>

#include "engine/core/random.h"
#include "engine/fx/audio_clip_library.h"
#include "game/core/scene_tools.h"

namespace frostpick {

void EasySounds::AudioClipDefinition::Reflect(engine::Fields<AudioClipDefinition>& f) {
  f.Field("name", &AudioClipDefinition::name)
      .Field("clipName", &AudioClipDefinition::clipName)
      .Field("priority", &AudioClipDefinition::priority);
}

void EasySounds::Reflect(engine::Fields<EasySounds>& f) { f.Field("clipDefinitions", &EasySounds::clipDefinitions); }

EasySounds& EasySounds::FindInstance(std::string_view name) {
  return SceneTools::RequireWithComponent<EasySounds>(name, "EasySounds");
}

void EasySounds::Start() {
  pools_.clear();
  playingInstances_.clear();
  // A clip set from code wins over clipName; the looked-up clip must be in place before the pools
  // copy the definitions below.
  for (AudioClipDefinition& d : clipDefinitions)
    if (!d.clip && !d.clipName.empty()) d.clip = engine::AudioClipLibrary::Get(d.clipName);
  for (const AudioClipDefinition& d : clipDefinitions) {
    // The factory holds its own copy of the definition, so later edits to clipDefinitions do not
    // reach players made afterwards.
    Pool pool([this, d] { return Allocate(d); },
              [](engine::Ref<engine::GameObject>& o) {
                if (engine::GameObject* g = o.get()) g->SetActive(false);
              });
    pools_.insert_or_assign(d.name, std::move(pool));
  }
}

engine::Ref<engine::GameObject> EasySounds::Allocate(const AudioClipDefinition& definition) {
  engine::GameObject& object = engine::GameObject::Create(definition.name, &transform());
  auto* source = object.AddComponent<engine::AudioSource>();
  source->priority = definition.priority;
  source->spatialBlend = 0;
  source->playOnAwake = false;
  source->loop = false;
  source->clip = definition.clip;
  source->volume = 1;
  return &object;
}

void EasySounds::Update() {
  // Compacts in place, keeping start order: of stopped A, playing B, stopped C, playing D, B moves
  // to slot 0, D to slot 1, and the last two slots are erased.
  auto kept = playingInstances_.begin();
  for (auto it = playingInstances_.begin(); it != playingInstances_.end(); ++it) {
    engine::AudioSource* source = it->source.get();
    if (source && source->isPlaying()) {
      if (kept != it) *kept = std::move(*it);
      ++kept;
      continue;
    }
    // An entry whose object is gone is dropped, not parked.
    if (it->gameObject) it->pool->Push(it->gameObject);
  }
  playingInstances_.erase(kept, playingInstances_.end());
}

engine::AudioSource& EasySounds::Play(std::string_view name, float volume, bool loop) {
  auto it = pools_.find(name);
  if (it == pools_.end()) throw std::invalid_argument("No sound exists: " + std::string(name));
  engine::GameObject* object = nullptr;
  while (!object && it->second.Count() > 0) object = it->second.Pop().get();  // skip players destroyed while parked
  if (!object) object = it->second.Pop().get();
  // Parked players are inactive, so the object is switched on before its source starts.
  object->SetActive(true);
  auto* source = object->GetComponent<engine::AudioSource>();
  source->volume = volume;
  source->loop = loop;
  source->Play();
  playingInstances_.push_back({object, source, &it->second});
  return *source;
}

engine::AudioSource& EasySounds::PlayRandomVolume(std::string_view name, float minVol, float maxVol, bool loop) {
  return Play(name, engine::Random::Range(minVol, maxVol), loop);
}

int EasySounds::PooledCount(std::string_view name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? 0 : it->second.Count();
}

}  // namespace frostpick

