#include "game/feel/goal_framing.h"

#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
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
  // Buildings open and complete now and then; the scene is walked for them twice a second at most.
  const int frame = engine::Time::frameCount();
  if (frame - scanned_ >= kRescanFrames || frame < scanned_) {
    scanned_ = frame;
    engine::FindObjectsOfType<Building>(found_);
    buildings_.clear();
    for (Building* b : found_) buildings_.emplace_back(b);
    // Room for every building's roof now, so the frame a building completes does not grow the list.
    framing->keptInView.reserve(buildings_.size());
  }
  framing->keptInView.clear();
  for (const engine::Ref<Building>& ref : buildings_)
    if (const Building* b = ref.get(); b && b->Complete())
      framing->keptInView.push_back(b->transform().position() + engine::Vector3(0, builtHeight, 0));
}

}  // namespace frostpick
