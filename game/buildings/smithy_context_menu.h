#pragma once
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/game_context_menu.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace frostpick {

class Pickaxe;
class RucksackController;

// The smithy's menu: the price of the pickaxe's next level ("PriceLabel", "---" at the last level) and
// a button that buys it ("UpgradeButton"), enabled only while a next level exists and the rucksack
// holds its price in gold. Both are found by name below the menu when it starts; the pickaxe and the
// rucksack are the scene's. It refreshes when shown and after its own button.
class SmithyContextMenu : public GameContextMenu {
 public:
  void Start() override;

  void UpdateButtonStyle();
  void OnUpgradeClick();

  engine::UIButton* Button() const { return button_.get(); }
  engine::UILabel* Price() const { return price_.get(); }

 protected:
  void OnShow() override { UpdateButtonStyle(); }
  void OnHide() override {}

 private:
  bool CanBuy() const;

  engine::Ref<engine::UIButton> button_;
  engine::Ref<Pickaxe> pickaxe_;
  engine::Ref<RucksackController> rucksack_;
  engine::Ref<engine::UILabel> price_;
};

}  // namespace frostpick
