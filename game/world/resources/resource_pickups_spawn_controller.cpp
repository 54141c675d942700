/*
 * Answers a mining message by taking one pickup per unit, parked ones before new copies, and
 * throwing them from a point above the source. A copy made here gets this controller as its
 * spawner, so its flight ends in Park and TakePickup can pop it for a later spawn. Start and
 * OnDestroy build the bus callback from the same object and method, so a change to one must be
 * made in the other.
 */
#include "game/world/resources/resource_pickups_spawn_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/instantiate.h"
#include "engine/physics/rigidbody.h"
#include "game/core/errors.h"
#include "game/world/resources/resource_pickup.h"
#include "game/world/resources/resource_source.h"

namespace frostpick {

void ResourcePickupsSpawnController::Reflect(engine::Fields<ResourcePickupsSpawnController>& f) {
  f.Field("iceblockPickupPrefab", &ResourcePickupsSpawnController::iceblockPickupPrefab_);
}

void ResourcePickupsSpawnController::Start() {
  if (mediator)
    mediator->Subscribe(Helpers::MediatorCallback<GameMessages::ResourceMined>(
        this, &ResourcePickupsSpawnController::OnResourceMined));
}

void ResourcePickupsSpawnController::OnDestroy() {
  // An empty mediator reference skips this step, so teardown doesn't rely on the bus outliving the
  // controller.
  if (Helpers::Mediator* bus = mediator.get())
    bus->Unsubscribe(Helpers::MediatorCallback<GameMessages::ResourceMined>(
        this, &ResourcePickupsSpawnController::OnResourceMined));
  // Nobody would reuse them: parked pickups would lie inactive in the scene until it unloads.
  while (parked_.Count() > 0)
    if (ResourcePickup* pickup = parked_.Pop().get()) engine::Object::Destroy(&pickup->gameObject());
}

void ResourcePickupsSpawnController::Park(ResourcePickup& pickup) {
  // Deactivated before the push, so a pickup enters the pool in the state ResetForReuse expects.
  pickup.gameObject().SetActive(false);
  parked_.Push(engine::Ref<ResourcePickup>(&pickup));
}

engine::GameObject& ResourcePickupsSpawnController::TakePickup(const engine::GameObject& prefab,
                                                           const engine::Vector3& position,
                                                           const engine::Quaternion& rotation) {
  while (parked_.Count() > 0) {
    ResourcePickup* pickup = parked_.Pop().get();
    // A pickup destroyed while parked is dropped from the pool here, and the loop tries the next
    // one; an emptied pool falls through to a new copy.
    if (!pickup || pickup->gameObject().IsDestroyRequested()) continue;
    // Reset and placed while still inactive, so its body enters physics at rest where it belongs.
    pickup->ResetForReuse();
    pickup->transform().SetPositionAndRotation(position, rotation);
    pickup->gameObject().SetActive(true);
    return pickup->gameObject();
  }
  engine::GameObject& copy = engine::Instantiate(prefab, position, rotation);
  // Needed for new copies only: ResetForReuse leaves the spawner of a parked pickup alone. A
  // template without a ResourcePickup still spawns, but its copies have nothing that would park
  // them.
  if (ResourcePickup* pickup = copy.GetComponent<ResourcePickup>()) pickup->SetSpawner(this);
  return copy;
}

void ResourcePickupsSpawnController::OnResourceMined(const GameMessages::ResourceMined& message) {
  // A message without a source can't place its pickups; the poster is at fault, not the scene.
  if (!message.source) throw Helpers::ArgumentMissingError("source");
  SpawnPickups(message.source->type, message.source->transform().position(), message.amount);
}

void ResourcePickupsSpawnController::SpawnPickups(ResourceType sourceType, const engine::Vector3& sourcePosition,
                                                  int32_t amount) {
  // Tested before the amount, so a wrong type throws even when the amount is 0.
  if (sourceType != ResourceType::ICEBLOCK) throw Helpers::InvalidOperationError();
  if (amount <= 0) return;
  const engine::GameObject* prefab = iceblockPickupPrefab_.get();
  if (!prefab) {
    engine::Log::Error("No ice-block pickup prefab set in $" + gameObject().name() + " pickups spawn controller");
    return;
  }
  // For a source at height 2, the pickups all start at height 3 and at the same point; rotation
  // and throw are what set them apart.
  const engine::Vector3 spawnAt = sourcePosition + engine::Vector3(0.0f, kSpawnHeight, 0.0f);
  for (int32_t i = 0; i < amount; ++i) {
    engine::GameObject& pickup = TakePickup(*prefab, spawnAt, engine::Random::rotationUniform());
    const engine::Vector2 inCircle = engine::Random::insideUnitCircle();
    // The centre of the circle has no direction; throw that one along +x rather than not at all.
    const float length = glm::length(inCircle);
    // Dividing by the length makes the throw equally strong whichever point was drawn: (0.3, 0.4)
    // has length 0.5 and becomes (0.6, 0.8), an impulse of (0.42, 0, 0.56).
    const engine::Vector2 direction = length > 1e-6f ? inCircle / length : engine::Vector2(1.0f, 0.0f);
    // A reused body was brought to rest by ResetForReuse, so the impulse doesn't add to motion
    // left from its last use.
    if (engine::Rigidbody* body = pickup.GetComponent<engine::Rigidbody>())
      body->AddForce(engine::Vector3(direction.x, 0.0f, direction.y) * kThrowImpulse, engine::ForceMode::Impulse);
  }
}

}  // namespace frostpick
