/*
 * Plays named particle effects from pools, so that finished copies are used again. Start makes one
 * pool per definition; Spawn takes a copy, places it, plays it and lists it in
 * `runningInstances_`; Update hands copies that are no longer alive back to their pool. The other
 * spawning methods only choose a position and pass it to Spawn. Start has to run before the first
 * Spawn, which throws when the name has no pool.
 */
#include "game/effects/easy_effects.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "game/core/scene_tools.h"

namespace frostpick {

void EasyEffects::ParticleSystemDefinition::Reflect(engine::Fields<ParticleSystemDefinition>& f) {
  f.Field("particleSystem", &ParticleSystemDefinition::particleSystem).Field("name", &ParticleSystemDefinition::name);
}

void EasyEffects::Reflect(engine::Fields<EasyEffects>& f) { f.Field("definitions", &EasyEffects::definitions); }

EasyEffects& EasyEffects::FindInstance(std::string_view name) {
  return SceneTools::RequireWithComponent<EasyEffects>(name, "EasyEffects");
}

void EasyEffects::Start() {
  // Running entries hold pointers into `pools_`, so the two are emptied together; an entry left
  // behind would make Update push into a pool that no longer exists.
  runningInstances_.clear();
  pools_.clear();
  for (const ParticleSystemDefinition& d : definitions) {
    const engine::GameObject* templ = d.particleSystem.get();
    const engine::ParticleSystem* system = templ ? templ->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!system) throw std::logic_error("No particle system in $" + d.name);
    if (system->main.looping)
      engine::Log::Warning("Particle system " + d.name + " is looping, it will never return to EasyEffects pool");
    if (pools_.count(d.name)) throw std::logic_error("Duplicate particle system definition " + d.name);
    // Copies for the factory to keep, since `d` is only a reference into `definitions` and the
    // factory can run long after this loop.
    engine::Prefab prefab = d.particleSystem;
    std::string name = d.name;
    pools_.emplace(
        d.name,
        Pool(
            [prefab, name]() -> engine::Ref<engine::GameObject> {
              const engine::GameObject* t = prefab.get();
              if (!t) throw std::logic_error("The template of particle system " + name + " no longer exists");
              return &engine::Instantiate(*t);
            },
            [](engine::Ref<engine::GameObject>& o) {
              if (engine::GameObject* g = o.get()) g->SetActive(false);
            }));
  }
}

void EasyEffects::Update() {
  auto kept = runningInstances_.begin();
  for (auto it = runningInstances_.begin(); it != runningInstances_.end(); ++it) {
    engine::ParticleSystem* system = it->system.get();
    if (system && system->IsAlive()) {
      // Live entries slide forward over finished ones and keep their order: of A live, B finished,
      // C live, C moves to B's place and one slot is erased at the end. The test avoids moving an
      // entry onto itself.
      if (kept != it) *kept = std::move(*it);
      ++kept;
      continue;
    }
    if (it->ps) it->pool->Push(it->ps);  // a destroyed effect is just forgotten
  }
  runningInstances_.erase(kept, runningInstances_.end());
}

const engine::GameObject& EasyEffects::GetEffectPrefab(std::string_view name) const {
  for (const ParticleSystemDefinition& d : definitions)
    if (d.name == name) {
      if (const engine::GameObject* t = d.particleSystem.get()) return *t;
      break;
    }
  throw std::invalid_argument("No particle system definition " + std::string(name));
}

engine::GameObject& EasyEffects::GetInstance(std::string_view name) {
  auto it = pools_.find(name);
  if (it == pools_.end()) throw std::invalid_argument("No particle system pool named " + std::string(name));
  // Parked copies destroyed by someone else are skipped.
  while (it->second.Count() > 0)
    if (engine::GameObject* g = it->second.Pop().get()) return *g;
  // No live copy was parked, so this relies on Pop of an empty pool to make one with the factory
  // from Start.
  return *it->second.Pop().get();
}

engine::ParticleSystem& EasyEffects::Spawn(std::string_view name, const engine::Vector3& pos,
                                           const engine::Quaternion& rotation) {
  (void)GetEffectPrefab(name);
  engine::GameObject& instance = GetInstance(name);
  instance.transform().SetParent(&transform(), true);
  instance.transform().SetPositionAndRotation(pos, rotation);
  // Switched on only once in place, so a reused copy does not show where its last run ended.
  instance.SetActive(true);
  auto* system = instance.GetComponent<engine::ParticleSystem>();
  if (!system) throw std::logic_error("No particle system in $" + std::string(name));
  system->Play();
  runningInstances_.push_back({&instance, system, &pools_.find(name)->second});
  // The caller's for as long as the effect lives; afterwards Update parks the object and a later
  // Spawn of the same name can reuse it.
  return *system;
}

engine::ParticleSystem& EasyEffects::SpawnInSphere(std::string_view name, const engine::Vector3& center, float radius,
                                                   const engine::Quaternion& rotation) {
  const engine::Vector3 direction = engine::Random::onUnitSphere();
  const float fraction = engine::Random::value();
  return Spawn(name, center + direction * fraction * radius, rotation);
}

engine::ParticleSystem& EasyEffects::SpawnOnSphere(std::string_view name, const engine::Vector3& center, float radius,
                                                   const engine::Quaternion& rotation) {
  return Spawn(name, center + engine::Random::onUnitSphere() * radius, rotation);
}

engine::ParticleSystem& EasyEffects::SpawnInBox(std::string_view name, const engine::Bounds& bounds,
                                                const engine::Quaternion& rotation) {
  // Extents are half sizes, so an extent of 2 on x gives a range 4 wide about the centre.
  const engine::Vector3 e = bounds.extents;
  const float x = engine::Random::Range(-e.x, e.x);
  const float y = engine::Random::Range(-e.y, e.y);
  const float z = engine::Random::Range(-e.z, e.z);
  return Spawn(name, bounds.center + engine::Vector3(x, y, z), rotation);
}

// Counts parked copies, not running ones; an unknown name gives 0 here, where Spawn would throw.
int EasyEffects::PooledCount(std::string_view name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? 0 : it->second.Count();
}

}  // namespace frostpick

