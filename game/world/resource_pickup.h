#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "game/world/pickup.h"
#include "game/world/resource.h"

// A pickup that carries resources (an ice block scattered by mining). When the avatar touches it, it
// posts GameMessages::ResourcePickedUp{resourceType, resourceAmount} on the bus named "Mediator" (the
// rucksack adds the amount at once, inside the post), then flies into the toucher over 0.3 s of game
// time, following it as it moves, and destroys its own object when it arrives. The amount is credited at
// the touch, not at the arrival.
//
// During the flight the pickup no longer takes part in physics as a solid: its body turns kinematic and
// its solid colliders switch off, so it neither falls out of its path nor shoves the avatar.
class ResourcePickup : public Pickup {
 public:
  static void Reflect(engine::Fields<ResourcePickup>& f);
  static constexpr float kFlightSeconds = 0.3f;

  // Designer settings (set on the pickup template).
  int32_t resourceAmount = 10;                         // amount added to the rucksack
  ResourceType resourceType = ResourceType::ICEBLOCK;  // type added

 protected:
  void OnPickup(engine::Collider& other) override;

 private:
  // Where the toucher stands now; its last known place once it is gone, so the flight still ends.
  engine::Vector3 FlightTarget();

  engine::Ref<engine::Transform> toucher_;
  engine::Vector3 lastToucherPosition_{0.0f};
};
