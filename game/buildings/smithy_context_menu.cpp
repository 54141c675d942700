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

void SmithyContextMenu::Start() {
  GameContextMenu::Start();
  price_ = MenuWidgets::FindBelow<engine::UILabel>(transform(), "PriceLabel");
  rucksack_ = engine::FindObjectOfType<RucksackController>();
  pickaxe_ = engine::FindObjectOfType<Pickaxe>();
  button_ = MenuWidgets::FindBelow<engine::UIButton>(transform(), "UpgradeButton");
  if (button_) NGUIButtonClickReporter::Sub(*button_, [this] { OnUpgradeClick(); }, this);
  UpdateButtonStyle();
}

bool SmithyContextMenu::CanBuy() const {
  if (!pickaxe_ || !rucksack_ || !pickaxe_->CanBeUpgraded()) return false;
  const Resource cost = pickaxe_->UpgradeCost();
  return rucksack_->GetResourceAmount(cost.Type()) >= cost.Amount();
}

void SmithyContextMenu::UpdateButtonStyle() {
  if (price_)
    price_->SetText(pickaxe_ && pickaxe_->CanBeUpgraded() ? std::to_string(pickaxe_->UpgradeCost().Amount()) : "---");
  if (button_) button_->SetIsEnabled(CanBuy());
}

void SmithyContextMenu::OnUpgradeClick() {
  // The button is disabled when this fails; a click that slips through (a stale frame) buys nothing.
  if (CanBuy()) {
    const Resource cost = pickaxe_->UpgradeCost();
    rucksack_->WithdrawResource(cost.Type(), cost.Amount());
    pickaxe_->Upgrade();
  }
  UpdateButtonStyle();
}

}  // namespace frostpick
