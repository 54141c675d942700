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
  auto* framing = engine::FindObjectOfType<PlayAreaFraming>();
  if (!framing) return;
  framing->goal = NextGoalPosition();
  static std::vector<Building*> buildings;  // kept: a steady frame allocates nothing
  engine::FindObjectsOfType<Building>(buildings);
  framing->keptInView.clear();
  for (const Building* b : buildings)
    if (b->Complete()) framing->keptInView.push_back(b->transform().position() + engine::Vector3(0, builtHeight, 0));
}

ENGINE_COMPONENT(GoalFraming, engine::MonoBehaviour)

}  // namespace frostpick
