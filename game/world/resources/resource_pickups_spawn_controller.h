#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/prefab.h"
#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/core/raw_pool.h"
#include "game/world/resources/resource.h"

#include "game/world/resources/resource_mined.h"

namespace frostpick {

// Turns mined ice into pickups: every unit of a GameMessages::ResourceMined (from the bus named
// "Mediator", subscribed when this component starts) becomes a copy of the ice-block pickup template,
// one unit above the source, uniformly randomly rotated and thrown by a horizontal impulse of 0.7 N·s in
// a random direction of the ground plane, so the blocks fan out while gravity drops them. One per play
// scene; no per-frame work.
//
// The template is a prefab (content/prefabs/<name>.json) whose root carries a Rigidbody and a
// ResourcePickup with a trigger collider.
//
// Pickups whose flight has ended come back here and are parked, inactive, to be reused by the next
// spawns (the most recently parked first), so that steady mining makes no new copies. Parked pickups are
// in the scene but inactive, so FindObjectsOfType doesn't see them; they are destroyed with this
// controller. The pool keeps as many as were ever parked at once and never trims itself.
class ResourcePickup;

class ResourcePickupsSpawnController : public Helpers::MediatorMonoBehaviour {
 public:
  static void Reflect(engine::Fields<ResourcePickupsSpawnController>& f);
  static constexpr float kSpawnHeight = 1.0f;      // units above the source
  static constexpr float kThrowImpulse = 0.7f;     // newton-seconds, horizontal

  void Start() override;
  void OnDestroy() override;

  // Spawns `amount` ice-block pickups around `sourcePosition` for a source of `sourceType`.
  // Throws InvalidOperationError (nothing spawned) when the source does not yield ICEBLOCK, the only
  // type with a pickup. An amount of 0 or less spawns nothing. Without a template, logs an error naming
  // this object and spawns nothing.
  void SpawnPickups(ResourceType sourceType, const engine::Vector3& sourcePosition, int32_t amount);

  // The bus listener: SpawnPickups for the message's source (its type and position) and amount.
  void OnResourceMined(const GameMessages::ResourceMined& message);

  const engine::Prefab& IceblockPickupPrefabTemplate() const { return iceblockPickupPrefab_; }
  void SetIceblockPickupPrefab(engine::Prefab prefab) { iceblockPickupPrefab_ = std::move(prefab); }

  // Takes back a pickup whose flight has ended: deactivated and kept for the next spawn. Called by the
  // pickup itself.
  void Park(ResourcePickup& pickup);
  int ParkedCount() const { return parked_.Count(); }

 private:
  // A parked pickup, or a new copy of the template, at `position` and `rotation`, active.
  engine::GameObject& TakePickup(const engine::GameObject& prefab, const engine::Vector3& position,
                             const engine::Quaternion& rotation);

  // Set in the scene.
  engine::Prefab iceblockPickupPrefab_;

  // An empty reference out of the pool means none is parked (or the one parked is gone).
  Helpers::RawPool<engine::Ref<ResourcePickup>> parked_{[] { return engine::Ref<ResourcePickup>(); }};
};

}  // namespace frostpick
