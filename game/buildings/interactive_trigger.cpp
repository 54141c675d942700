/*
 * Forwards the avatar's physics callbacks to a building, once Start has confirmed that the
 * building can take them. Until wired_ is set, the handlers return without effect.
 */
#include "game/buildings/interactive_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/buildings/building_trigger_wiring.h"
#include "game/core/errors.h"

namespace frostpick {
using BuildingTriggerWiring::IsAvatar;

void InteractiveTrigger::Reflect(engine::Fields<InteractiveTrigger>& f) {
  f.Field("building", &InteractiveTrigger::building);
}

IInteractiveBuilding* InteractiveTrigger::Interactive() const {
  // The cast goes across from Building to an unrelated interface, so it yields null for an empty
  // reference as well as for a building that does not implement it.
  return dynamic_cast<IInteractiveBuilding*>(building.get());
}

void InteractiveTrigger::Start() {
  BuildingTriggerWiring::RequireBuilding(*this);
  if (!Interactive())
    throw Helpers::MissingReferenceError("No interactive building behaviour in $" + gameObject().name());
  // Reached only when the check above did not throw.
  wired_ = true;
  BuildingTriggerWiring::FollowBuilding(*this);
}

void InteractiveTrigger::UpdateActiveState() {
  using BuildingTriggerWiring::ShownWhile;
  if (building) gameObject().SetActive(BuildingTriggerWiring::Shown(*building, ShownWhile::COMPLETE));
}

// Runs whether or not the avatar is inside, so a building can receive InteractStop without a
// preceding InteractStart and has to tolerate it.
void InteractiveTrigger::OnDisable() {
  if (!wired_) return;
  if (IInteractiveBuilding* b = Interactive()) b->InteractStop();
}

void InteractiveTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!wired_ || !IsAvatar(other)) return;
  if (IInteractiveBuilding* b = Interactive()) b->InteractStart();
}

void InteractiveTrigger::OnTriggerStay(engine::Collider& other) {
  if (!wired_ || !IsAvatar(other)) return;
  if (IInteractiveBuilding* b = Interactive()) b->InteractStay();
}

void InteractiveTrigger::OnTriggerExit(engine::Collider& other) {
  if (!wired_ || !IsAvatar(other)) return;
  if (IInteractiveBuilding* b = Interactive()) b->InteractStop();
}

}  // namespace frostpick
