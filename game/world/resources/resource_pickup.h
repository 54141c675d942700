#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "game/world/resources/pickup.h"
#include "game/world/resources/resource.h"

namespace frostpick {

// A pickup that carries resources (an ice block scattered by mining). When the avatar touches it, it
// posts GameMessages::ResourcePickedUp{resourceType, resourceAmount} on the bus named "Mediator" (the
// rucksack adds the amount at once, inside the post), then flies into the toucher over 0.3 s of game
// time, following it as it moves, and vanishes when it arrives. The amount is credited at the touch, not
// at the arrival.
//
// A pickup handed out by a ResourcePickupsSpawnController goes back to it on arrival, parked (inactive)
// for the next spawn, since making a copy of the template costs dozens of allocations and mining makes
// them by the hundred; any other pickup, or one whose spawner is gone, destroys its own object.
//
// During the flight the pickup no longer takes part in physics as a solid: its body turns kinematic and
// its solid colliders switch off, so it neither falls out of its path nor shoves the avatar.
class ResourcePickupsSpawnController;

class ResourcePickup : public Pickup {
 public:
  static void Reflect(engine::Fields<ResourcePickup>& f);
  static constexpr float kFlightSeconds = 0.3f;

  // Designer settings (set on the pickup template).
  int32_t resourceAmount = 10;                         // amount added to the rucksack
  ResourceType resourceType = ResourceType::ICEBLOCK;  // type added

  // Where this pickup goes when its flight ends; none (the default): its object is destroyed.
  void SetSpawner(ResourcePickupsSpawnController* spawner);
  // Makes a parked pickup as a fresh copy of the template is: untaken, no toucher, no tween, a dynamic
  // body at rest, the solid colliders switched off for the flight on again. Call while it is inactive,
  // before it is placed and activated.
  void ResetForReuse();

 protected:
  void OnPickup(engine::Collider& other) override;

 private:
  // Where the toucher stands now; its last known place once it is gone, so the flight still ends.
  engine::Vector3 FlightTarget();

  void FlightEnded();

  engine::Ref<engine::Transform> toucher_;
  engine::Vector3 lastToucherPosition_{0.0f};
  engine::Ref<ResourcePickupsSpawnController> spawner_;
  // The solid colliders switched off for the flight, to switch on again on reuse; kept so that a
  // reused pickup's touch allocates nothing.
  std::vector<engine::Ref<engine::Collider>> switchedOff_;
  std::vector<engine::Collider*> found_;
};

}  // namespace frostpick
