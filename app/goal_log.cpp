/*
 * Notes the game time of each goal by comparing the world with what was last seen. Scene events
 * start a countdown, Watch runs it down, and Rescan then takes a new baseline of buildings,
 * fridges and pickaxe; after that Watch records each rise above it.
 */
#include "app/goal_log.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/buildings/building.h"
#include "game/buildings/fridge_building.h"
#include "game/gamestate/levels/level_flow_controller.h"
#include "game/world/avatar/pickaxe.h"

namespace frostpick {
namespace {
// Frames between a scene opening and its saved game standing (the bootstrap loads it in the first frame).
constexpr int kSettleFrames = 2;
}  // namespace

GoalLog::GoalLog(engine::World& world)
    : world_(world), rescanIn_(kSettleFrames), levelsWon_(LevelFlowController::LevelsWon()) {
  loaded_ = world_.scenes().sceneLoaded.Add([this](engine::Scene&, engine::LoadSceneMode) { rescanIn_ = kSettleFrames; });
  unloaded_ = world_.scenes().sceneUnloaded.Add([this](engine::Scene&) { rescanIn_ = kSettleFrames; });
  times_.reserve(1024);
}

// The listeners capture `this`, so they must go before the log does.
GoalLog::~GoalLog() {
  world_.scenes().sceneLoaded.Remove(loaded_);
  world_.scenes().sceneUnloaded.Remove(unloaded_);
}

// The count of levels won is left alone, so a win just before a scene change is still recorded
// once the countdown ends.
void GoalLog::Rescan() {
  buildings_.clear();
  fridges_.clear();
  pickaxe_.Reset();
  world_.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const auto& root : scene.roots()) {
      for (Building* b : root->GetComponentsInChildren<Building>(true)) buildings_.push_back({b, b->Complete()});
      for (FridgeBuilding* f : root->GetComponentsInChildren<FridgeBuilding>(true)) fridges_.emplace_back(f, f->UpgradeLevel());
      if (!pickaxe_)
        if (Pickaxe* p = root->GetComponentInChildren<Pickaxe>(true)) pickaxe_ = p;
    }
  });
  pickaxeLevel_ = pickaxe_ ? pickaxe_->Level() : 0;
}

void GoalLog::Reached() { times_.push_back(world_.time().time); }

void GoalLog::Watch() {
  // From 2, the first call only counts down and the second rescans, after one frame has run. The
  // comparisons that follow then meet a fresh baseline.
  if (rescanIn_ > 0 && --rescanIn_ == 0) Rescan();
  if (rescanIn_ > 0) return;
  for (Seen& s : buildings_) {
    const Building* b = s.building.get();
    if (!b || s.complete || !b->Complete()) continue;
    s.complete = true;
    Reached();
  }
  for (auto& [ref, level] : fridges_) {
    const FridgeBuilding* f = ref.get();
    // A rise of several levels between two calls counts as one goal.
    if (!f || f->UpgradeLevel() <= level) continue;
    level = f->UpgradeLevel();
    Reached();
  }
  if (const Pickaxe* p = pickaxe_.get(); p && p->Level() > pickaxeLevel_) {
    pickaxeLevel_ = p->Level();
    Reached();
  }
  if (LevelFlowController::LevelsWon() > levelsWon_) {
    levelsWon_ = LevelFlowController::LevelsWon();
    Reached();
  }
}

}  // namespace frostpick
