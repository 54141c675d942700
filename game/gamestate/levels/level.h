#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/data_asset.h"
#include "engine/data/reflection.h"

namespace frostpick {

// What finishing a level takes. Checked against the level's play scene while it is played.
struct LevelGoal {
  // Construction sites to complete; 0 means every site of the scene (a site built of gold among them).
  int32_t buildingsToComplete = 0;
  // The level's fridge upgraded (with gold) at least to this level as well; 0 asks nothing of it.
  int32_t fridgeLevel = 0;

  static void Reflect(engine::Fields<LevelGoal>& f) {
    f.Field("buildingsToComplete", &LevelGoal::buildingsToComplete).Field("fridgeLevel", &LevelGoal::fridgeLevel);
  }
};

// One level: a data asset (content/assets/<name>.json) naming the play scene it plays, the name the
// player sees and its goal.
class Level final : public engine::DataAsset {
 public:
  static void Reflect(engine::Fields<Level>& f);

  std::string scene;        // the play scene, loaded beside "Entry"
  std::string displayName;  // shown on the main menu and the end screen
  LevelGoal goal;
};

// The levels in playing order: a data asset whose `levels` name Level assets.
class LevelCollection final : public engine::DataAsset {
 public:
  static void Reflect(engine::Fields<LevelCollection>& f);

  std::vector<engine::Asset<Level>> levels;

  int32_t Length() const { return static_cast<int32_t>(levels.size()); }
  // The entry at `i`; throws std::out_of_range outside [0, Length()).
  const engine::Asset<Level>& operator[](int32_t i) const;
};

}  // namespace frostpick
