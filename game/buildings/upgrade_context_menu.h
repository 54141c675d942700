#pragma once
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/building.h"
#include "game/buildings/game_context_menu.h"
#include "game/buildings/menu_widgets.h"
#include "game/buildings/upgradable_building.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace frostpick {

// The upgrade menu of any building with levels (IUpgradableBuilding, e.g. the fridge): the next level's
// price ("PriceLabel", "---" when there is none) and a button that buys it ("UpgradeButton"), enabled
// only while a next level exists and the scene's rucksack can pay, else saying what is missing. A `building` without levels logs
// "Missing argument: Not an upgradable building in <name>" when the menu starts; the menu then has
// no working button.
class UpgradeContextMenu : public GameContextMenu {
 public:
  static void Reflect(engine::Fields<UpgradeContextMenu>& f);

  void Start() override;

  void UpdateButtonState();
  void OnUpgradeButtonClick();

  // `building` as an IUpgradableBuilding, or nullptr.
  IUpgradableBuilding* Upgradable() const;

  engine::Ref<Building> building;

  engine::UIButton* Button() const { return upgrade_.Button(); }
  engine::UILabel* Price() const { return upgrade_.Price(); }

 protected:
  void OnShow() override { UpdateButtonState(); }

 private:
  MenuWidgets::PriceButton upgrade_;
};

}  // namespace frostpick
