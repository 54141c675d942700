/*
 * Tests the latch first and the layer second, so a touch from another layer leaves the pickup free
 * for a later one.
 */
#include "game/world/resources/pickup.h"

#include "engine/data/reflection.h"
#include "engine/physics/collider.h"
#include "game/core/trigger_tools.h"

namespace frostpick {

void Pickup::OnTriggerEnter(engine::Collider& other) {
  if (pickedUp) return;
  if (!TriggerTools::IsColliderOnLayer(other, {TriggerTools::kPlayerLayer})) return;
  pickedUp = true;
  OnPickup(other);
}

void Pickup::OnPickup(engine::Collider&) {}

}  // namespace frostpick
