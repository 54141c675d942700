#pragma once
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/buildings/ngui_button_click_reporter.h"
#include "game/core/scene_tools.h"
#include "game/world/resources/resource.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick::MenuWidgets {

// The component T on the object named `name` below `root` (depth first), or nullptr with an error
// that names the menu and the widget.
template <class T>
T* FindBelow(engine::Transform& root, std::string_view name) {
  engine::Transform* t = SceneTools::FindRecursive(root, name);
  T* found = t ? t->gameObject().GetComponent<T>() : nullptr;
  if (!found)
    engine::Log::Error("Context menu '" + root.gameObject().name() + "': no widget '" + std::string(name) +
                       "' below it");
  return found;
}

// The button named `name` below `menu`, its clicks calling `onClick` on the menu for as long as the
// menu lives; nullptr (with FindBelow's error) when there is none.
template <class Menu>
engine::UIButton* WireButton(Menu& menu, std::string_view name, void (Menu::*onClick)()) {
  auto* button = FindBelow<engine::UIButton>(menu.transform(), name);
  if (button) NGUIButtonClickReporter::Sub(*button, [&menu, onClick] { (menu.*onClick)(); }, &menu);
  return button;
}

// How much more of `cost` the rucksack needs (0: it can pay; all of it without a rucksack).
int32_t Shortfall(const RucksackController* rucksack, const Resource& cost);

// Buys the next level of `item` (IUpgradable or IUpgradableBuilding) from the rucksack: the price
// withdrawn, then one level up. Nothing happens (false) without a next level or the whole price.
template <class Upgradable>
bool BuyLevel(Upgradable* item, RucksackController* rucksack) {
  if (!item || !rucksack || !item->CanBeUpgraded()) return false;
  const Resource cost = item->UpgradeCost();
  if (Shortfall(rucksack, cost) > 0) return false;
  rucksack->WithdrawResource(cost.Type(), cost.Amount());
  item->Upgrade();
  return true;
}

// A buy button with its price beside it. Disabled, it says why in words as well as in its grey (what is
// missing, or that there is nothing left to buy), so no state is told by colour alone; able to buy, it
// carries its designed caption (the "Text" label below it).
class PriceButton {
 public:
  // Finds `buttonName` and `priceName` below `menu` and wires the button's clicks to `onClick`.
  template <class Menu>
  void Wire(Menu& menu, std::string_view buttonName, std::string_view priceName, void (Menu::*onClick)()) {
    button_ = WireButton(menu, buttonName, onClick);
    price_ = FindBelow<engine::UILabel>(menu.transform(), priceName);
    FindCaption();
  }
  // The price of the next level against what the rucksack holds; no cost: there is no next level.
  void Show(const Resource* cost, const RucksackController* rucksack);

  engine::UIButton* Button() const { return button_.get(); }
  engine::UILabel* Price() const { return price_.get(); }

 private:
  void FindCaption();

  engine::Ref<engine::UIButton> button_;
  engine::Ref<engine::UILabel> price_;
  engine::Ref<engine::UILabel> caption_;
  std::string action_;  // the caption as designed
};

// The caption of a button: the "Text" label below it, or nullptr. A lookup that allocates: find it once
// and keep it.
engine::UILabel* CaptionOf(engine::UIButton* button);

}  // namespace frostpick::MenuWidgets
