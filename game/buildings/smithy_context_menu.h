#pragma once
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/game_context_menu.h"
#include "game/buildings/menu_widgets.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace frostpick {

class IUpgradable;
class RucksackController;

// The smithy's menu: the price of the pickaxe's next level ("PriceLabel", "---" at the last level) and
// a button that buys it ("UpgradeButton"), enabled only while a next level exists and the rucksack
// holds its price in gold, else saying what is missing. Both are found by name below the menu when it
// starts; the pickaxe (the scene's IUpgradable, which this folder cannot name) and the rucksack are the
// scene's. It refreshes when shown and after its own button.
class SmithyContextMenu : public GameContextMenu {
 public:
  void Start() override;

  void UpdateButtonStyle();
  void OnUpgradeClick();

  engine::UIButton* Button() const { return upgrade_.Button(); }
  engine::UILabel* Price() const { return upgrade_.Price(); }

 protected:
  void OnShow() override { UpdateButtonStyle(); }
  void OnHide() override {}

 private:
  IUpgradable* Tool() const;

  MenuWidgets::PriceButton upgrade_;
  engine::Ref<RucksackController> rucksack_;
};

}  // namespace frostpick
