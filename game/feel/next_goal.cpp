#include "game/feel/next_goal.h"

#include <limits>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/building_trigger.h"
#include "game/core/world_state.h"

namespace frostpick {

namespace {

// Frames between two walks of the scene for the sites: sites open as buildings complete, which no
// player notices a few frames late, and walking a whole scene every frame is not free.
constexpr int kRescanFrames = 30;

// Kept between calls, one per world, so that a steady frame's look-up neither walks the scene nor
// allocates.
struct SiteCache {
  std::vector<BuildingTrigger*> found;
  std::vector<engine::Ref<BuildingTrigger>> sites;
  int scanned = -kRescanFrames;
};

}  // namespace

BuildingTrigger* NextGoalSite() {
  SiteCache& cache = Helpers::WorldState<SiteCache>::Current();
  std::vector<engine::Ref<BuildingTrigger>>& sites = cache.sites;
  const int frame = engine::Time::frameCount();
  if (frame - cache.scanned >= kRescanFrames || frame < cache.scanned) {
    cache.scanned = frame;
    engine::FindObjectsOfType<BuildingTrigger>(cache.found);
    sites.clear();
    for (BuildingTrigger* site : cache.found) sites.emplace_back(site);
  }
  BuildingTrigger* best = nullptr;
  int64_t bestLeft = std::numeric_limits<int64_t>::max();
  for (const engine::Ref<BuildingTrigger>& ref : sites) {
    BuildingTrigger* site = ref.get();
    if (!site) continue;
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
