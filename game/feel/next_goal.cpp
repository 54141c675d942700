#include "game/feel/next_goal.h"

#include <limits>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/building_trigger.h"

namespace frostpick {

BuildingTrigger* NextGoalSite() {
  // Kept between calls so that a steady frame's look-up allocates nothing.
  static std::vector<BuildingTrigger*> sites;
  engine::FindObjectsOfType<BuildingTrigger>(sites);
  BuildingTrigger* best = nullptr;
  int64_t bestLeft = std::numeric_limits<int64_t>::max();
  for (BuildingTrigger* site : sites) {
    const Building* building = site->building.get();
    if (!building || building->Complete() || !site->gameObject().activeInHierarchy()) continue;
    const int64_t left = int64_t{building->resourceCost} - building->ResourcesAdded();
    if (left < bestLeft) {
      bestLeft = left;
      best = site;
    }
  }
  return best;
}

std::optional<engine::Vector3> NextGoalPosition() {
  if (const BuildingTrigger* site = NextGoalSite()) return site->transform().position();
  return std::nullopt;
}

}  // namespace frostpick
