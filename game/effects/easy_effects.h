#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/prefab.h"
#include "engine/data/reflection.h"
#include "engine/fx/particle_system.h"
#include "game/core/raw_pool.h"

namespace frostpick {

// A designer-made list of named one-shot particle effects. Spawn places a pooled copy of the named
// template at a point, plays it and takes it back into its pool (inactive) once it has died out —
// no live particles and nothing left to emit, child systems included. A looping effect never dies and
// is never taken back. Game code finds a library by its object's name (FindInstance).
//
// Pools exist from the library's start on: spawning before that fails. Each name's pool grows to the
// largest number of its effects alive at once; after that, spawns reuse parked copies and allocate
// nothing. Errors are thrown as std::invalid_argument (unknown names) or std::logic_error (start-up).
class EasyEffects : public engine::MonoBehaviour {
 public:
  struct ParticleSystemDefinition {
    engine::Prefab particleSystem;  // the template; must carry a ParticleSystem on its root
    std::string name;               // unique within the library
    static void Reflect(engine::Fields<ParticleSystemDefinition>& f);
  };

  // Designer setting.
  std::vector<ParticleSystemDefinition> definitions;

  static void Reflect(engine::Fields<EasyEffects>& f);

  // The library on the active object named `name`. Throws "No EasyEffects named <name>" or
  // "No EasyEffects component on <name>".
  static EasyEffects& FindInstance(std::string_view name);

  // Builds one pool per definition, in order. Throws "No particle system in $<name>" for a template
  // without a particle system, or "Duplicate particle system definition <name>", and stops there (the
  // later definitions get no pool). A looping template logs the warning "Particle system <name> is
  // looping, it will never return to EasyEffects pool".
  void Start() override;
  // Takes back every effect that has died out, in spawn order.
  void Update() override;

  // Plays the named effect under this library's object at world position `pos` and rotation `rotation`
  // and returns its particle system (valid while it runs). Throws "No particle system definition <name>"
  // or "No particle system pool named <name>".
  engine::ParticleSystem& Spawn(std::string_view name, const engine::Vector3& pos,
                                const engine::Quaternion& rotation = engine::IdentityRotation());
  // At center + d × f × radius: d a random unit direction, then f uniform in [0, 1].
  engine::ParticleSystem& SpawnInSphere(std::string_view name, const engine::Vector3& center, float radius,
                                        const engine::Quaternion& rotation = engine::IdentityRotation());
  // At center + d × radius for a random unit direction d.
  engine::ParticleSystem& SpawnOnSphere(std::string_view name, const engine::Vector3& center, float radius,
                                        const engine::Quaternion& rotation = engine::IdentityRotation());
  // At the box centre plus offsets uniform in [-extent, +extent], drawn for x, then y, then z.
  engine::ParticleSystem& SpawnInBox(std::string_view name, const engine::Bounds& bounds,
                                     const engine::Quaternion& rotation = engine::IdentityRotation());

  // Effects now playing, and parked copies of one name (0 for an unknown name).
  int RunningCount() const { return static_cast<int>(runningInstances_.size()); }
  int PooledCount(std::string_view name) const;

 private:
  using Pool = Helpers::RawPool<engine::Ref<engine::GameObject>>;
  struct RunningPS {
    engine::Ref<engine::GameObject> ps;
    engine::Ref<engine::ParticleSystem> system;
    Pool* pool;  // the pool of its name; pools live as long as the library
  };

  const engine::GameObject& GetEffectPrefab(std::string_view name) const;
  engine::GameObject& GetInstance(std::string_view name);

  // Spawn order; compacted in place as effects die, so steady play allocates nothing.
  std::vector<RunningPS> runningInstances_;
  std::map<std::string, Pool, std::less<>> pools_;
};

}  // namespace frostpick
