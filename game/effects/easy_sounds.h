#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "engine/fx/audio_clip.h"
#include "engine/fx/audio_source.h"
#include "game/core/raw_pool.h"

namespace frostpick {

// A designer-made list of named sounds. Play starts a pooled plain 2D audio player (a child object of
// the library) for the named clip and takes it back (inactive) once it has stopped; a looping sound
// comes back only after the caller stops it. Game code finds a library by its object's name.
//
// Pools exist from the library's start on: playing before that fails. After the first uses of a name,
// Play reuses parked players and allocates nothing.
class EasySounds : public engine::MonoBehaviour {
 public:
  struct AudioClipDefinition {
    std::string name;
    // The sound, set from code; or, when code leaves it empty, the AudioClipLibrary clip named by
    // `clipName` (content files), looked up when the library starts. A definition without a clip plays
    // nothing and logs the audio source's warning.
    std::shared_ptr<const engine::AudioClip> clip;
    int32_t priority = 128;  // the player's priority: 0 most important .. 256
    std::string clipName;    // see `clip`
    static void Reflect(engine::Fields<AudioClipDefinition>& f);
  };

  // Designer setting. With two definitions of one name the later one wins.
  std::vector<AudioClipDefinition> clipDefinitions;

  static void Reflect(engine::Fields<EasySounds>& f);

  // The library on the active object named `name`. Throws std::invalid_argument "No EasySounds named
  // <name>" or "No EasySounds component on <name>".
  static EasySounds& FindInstance(std::string_view name);

  void Start() override;
  // Takes back every player that has stopped, in start order.
  void Update() override;

  // Starts the named sound at `volume` (0..1) and returns its player (valid while it plays). Throws
  // std::invalid_argument "No sound exists: <name>" and creates nothing for an unknown name.
  engine::AudioSource& Play(std::string_view name, float volume = 1, bool loop = false);
  // Play at a volume drawn uniformly from [minVol, maxVol].
  engine::AudioSource& PlayRandomVolume(std::string_view name, float minVol, float maxVol, bool loop = false);

  int PlayingCount() const { return static_cast<int>(playingInstances_.size()); }
  int PooledCount(std::string_view name) const;

 private:
  using Pool = Helpers::RawPool<engine::Ref<engine::GameObject>>;
  struct AudioClipPlaying {
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::AudioSource> source;
    Pool* pool;  // the pool of its name; pools live as long as the library
  };

  engine::Ref<engine::GameObject> Allocate(const AudioClipDefinition& definition);

  std::map<std::string, Pool, std::less<>> pools_;
  std::vector<AudioClipPlaying> playingInstances_;  // start order
};

}  // namespace frostpick
