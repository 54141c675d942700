#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "game/buildings/building.h"
#include "game/core/errors.h"
#include "game/core/trigger_tools.h"

namespace engine {
class Collider;
}

// The wiring every trigger volume of a building shares: the construction site (BuildingTrigger) before
// the building is complete, the interaction (InteractiveTrigger) and menu (ContextMenuTrigger) triggers
// after. For one building exactly one of the two groups is shown; none while the building's object is
// inactive.
namespace frostpick::BuildingTriggerWiring {

// The phase of its building a trigger serves.
enum class ShownWhile { UNDER_CONSTRUCTION, COMPLETE };

// Whether a trigger serving `building` in that phase is shown now.
inline bool Shown(const Building& building, ShownWhile phase) {
  return building.gameObject().activeInHierarchy() && building.Complete() == (phase == ShownWhile::COMPLETE);
}

// Whether `collider` belongs to the avatar (it is on the layer "Player").
inline bool IsAvatar(const engine::Collider& collider) {
  return TriggerTools::IsColliderOnLayer(collider, {TriggerTools::kPlayerLayer});
}

// A trigger's start without its building is a scene error: "No building set in $<object> building
// trigger" (the three are building triggers alike, to designers as to the log).
template <class Trigger>
void RequireBuilding(const Trigger& trigger) {
  if (!trigger.building)
    throw Helpers::MissingReferenceError("No building set in $" + trigger.gameObject().name() + " building trigger");
}

// Shows or hides the trigger now, and again at each of its building's OnEnabled, OnDisabled and
// OnCompleted. `Trigger` has `building` (set) and `UpdateActiveState()`.
template <class Trigger>
void FollowBuilding(Trigger& trigger) {
  trigger.UpdateActiveState();
  trigger.building->OnEnabled.Add(&trigger, &Trigger::UpdateActiveState);
  trigger.building->OnDisabled.Add(&trigger, &Trigger::UpdateActiveState);
  trigger.building->OnCompleted.Add(&trigger, &Trigger::UpdateActiveState);
}

}  // namespace frostpick::BuildingTriggerWiring
