#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/data/prefab.h"
#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/world/resource.h"

#include "game/world/resource_mined.h"

// Turns mined ice into pickups: every unit of a GameMessages::ResourceMined (from the bus named
// "Mediator", subscribed when this component starts) becomes a copy of the ice-block pickup template,
// one unit above the source, uniformly randomly rotated and thrown by a horizontal impulse of 0.7 N·s in
// a random direction of the ground plane, so the blocks fan out while gravity drops them. One per play
// scene; no per-frame work.
//
// The template is a prefab (content/prefabs/<name>.json) whose root carries a Rigidbody and a
// ResourcePickup with a trigger collider.
class ResourcePickupsSpawnController : public Kelvo::Helpers::MediatorMonoBehaviour {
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

  const engine::Prefab& iceblockPickupPrefabTemplate() const { return iceblockPickupPrefab; }
  void SetIceblockPickupPrefab(engine::Prefab prefab) { iceblockPickupPrefab = std::move(prefab); }

 private:
  // Set in the scene.
  engine::Prefab iceblockPickupPrefab;
};
