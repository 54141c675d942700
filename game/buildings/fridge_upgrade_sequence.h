#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "game/world/resources/resource.h"

namespace frostpick {

class FridgeBuilding;

// The fridge's level tables: capacity by level and the gold price of the next level. Levels run from 0
// to maxLevel; the capacity table has one more entry that is never reached, and the price at maxLevel
// is shown but never paid.
class FridgeUpgradeSequence {
 public:
  static constexpr int32_t maxLevel = 10;
  static constexpr std::array<int32_t, 12> fridgeCapacities{240,  460,   750,   1250,  2200,  4200,
                                                            7900, 10250, 15500, 23000, 37000, 666666};
  static constexpr std::array<int32_t, 11> upgradeCosts{200,  300,  400,  750,  1000, 1750,
                                                            2650, 3800, 5500, 8500, 14000};

  explicit FridgeUpgradeSequence(FridgeBuilding& fridge) : fridge_(&fridge) {}

  // The entries at the fridge's level (a level outside the tables reads the nearest end).
  int32_t CurrentFridgeCapacity() const;
  Resource CurrentUpgradeCost() const;
  bool CanBeUpgraded() const;
  // Runs the action registered for `level`, if any (the game registers none).
  void SetLevel(int32_t level);
  // An action that deactivates every direct child of the fridge's object and activates the one named
  // `target`: one model per level.
  std::function<void()> ActivateBuildingUpgradeFactory(const std::string& target) const;

  std::map<int32_t, std::function<void()>> levelActions;

 private:
  int32_t Level() const;
  FridgeBuilding* fridge_;
};

}  // namespace frostpick
