/*
 * Refreshes the play camera's framing each frame with the next goal's position and a point above
 * every completed building. Without a PlayAreaFraming in the scene it does nothing and looks again
 * next frame.
 */
#include "game/feel/goal_framing.h"

#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/buildings/building.h"
#include "engine/data/reflection.h"
#include "game/feel/next_goal.h"
#include "game/world/camera/play_area_framing.h"

namespace frostpick {

void GoalFraming::Reflect(engine::Fields<GoalFraming>& f) { f.Field("builtHeight", &GoalFraming::builtHeight); }

void GoalFraming::Update() {
  if (!framing_) framing_.Reset(engine::FindObjectOfType<PlayAreaFraming>());
  PlayAreaFraming* framing = framing_.get();
  if (!framing) return;
  framing->goal = NextGoalPosition();
  const std::vector<Building*>& buildings = Building::Enabled();
  // Room for every building's roof now, so the frame a building completes does not grow the list.
  framing->keptInView.reserve(buildings.size());
  // The list is rebuilt from nothing each frame, so buildings no longer enabled drop out; clearing
  // keeps the reserved room.
  framing->keptInView.clear();
  for (const Building* b : buildings)
    if (b->Complete())
      framing->keptInView.push_back(b->transform().position() + engine::Vector3(0, builtHeight, 0));
}

}  // namespace frostpick
