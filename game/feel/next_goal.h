#pragma once
#include <optional>

#include "engine/core/math.h"

namespace frostpick {

class BuildingTrigger;

// Where a player should head next: the construction site, among those open now (an active
// BuildingTrigger whose building is unfinished), that needs the least ice to finish. Ties go to the
// site created first. Transient: look it up again each frame.
BuildingTrigger* NextGoalSite();
// Its position on the ground, or nothing when every open site is finished (or there is none).
std::optional<engine::Vector3> NextGoalPosition();

}  // namespace frostpick
