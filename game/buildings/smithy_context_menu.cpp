#include "game/buildings/smithy_context_menu.h"

#include <string>

#include "engine/core/find.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/buildings/menu_widgets.h"
#include "game/buildings/ngui_button_click_reporter.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {

ENGINE_COMPONENT(SmithyContextMenu, GameContextMenu)

void SmithyContextMenu::Start() {
  GameContextMenu::Start();
  price = MenuWidgets::FindBelow<engine::UILabel>(transform(), "PriceLabel");
  rucksack = engine::FindObjectOfType<RucksackController>();
  pickaxe = engine::FindObjectOfType<Pickaxe>();
  button = MenuWidgets::FindBelow<engine::UIButton>(transform(), "UpgradeButton");
  if (button) NGUIButtonClickReporter::Sub(*button, [this] { OnUpgradeClick(); }, this);
  UpdateButtonStyle();
}

bool SmithyContextMenu::CanBuy() const {
  if (!pickaxe || !rucksack || !pickaxe->CanBeUpgraded()) return false;
  const Resource cost = pickaxe->UpgradeCost();
  return rucksack->GetResourceAmount(cost.Type()) >= cost.Amount();
}

void SmithyContextMenu::UpdateButtonStyle() {
  if (price)
    price->SetText(pickaxe && pickaxe->CanBeUpgraded() ? std::to_string(pickaxe->UpgradeCost().Amount()) : "---");
  if (button) button->SetIsEnabled(CanBuy());
}

void SmithyContextMenu::OnUpgradeClick() {
  // The button is disabled when this fails; a click that slips through (a stale frame) buys nothing.
  if (CanBuy()) {
    const Resource cost = pickaxe->UpgradeCost();
    rucksack->WithdrawResource(cost.Type(), cost.Amount());
    pickaxe->Upgrade();
  }
  UpdateButtonStyle();
}

}  // namespace frostpick
