#include "game/buildings/upgrade_context_menu.h"

#include <string>

#include "engine/core/find.h"
#include "engine/core/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/buildings/menu_widgets.h"
#include "game/buildings/ngui_button_click_reporter.h"
#include "game/core/errors.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {

void UpgradeContextMenu::Reflect(engine::Fields<UpgradeContextMenu>& f) {
  f.Field("building", &UpgradeContextMenu::building);
}

IUpgradableBuilding* UpgradeContextMenu::Upgradable() const {
  return dynamic_cast<IUpgradableBuilding*>(building.get());
}

void UpgradeContextMenu::Start() {
  GameContextMenu::Start();
  if (!Upgradable()) throw Helpers::ArgumentMissingError("Not an upgradable building in " + gameObject().name());
  button_ = MenuWidgets::FindBelow<engine::UIButton>(transform(), "UpgradeButton");
  price_ = MenuWidgets::FindBelow<engine::UILabel>(transform(), "PriceLabel");
  if (button_) NGUIButtonClickReporter::Sub(*button_, [this] { OnUpgradeButtonClick(); }, this);
  UpdateButtonState();
}

void UpgradeContextMenu::UpdateButtonState() {
  IUpgradableBuilding* u = Upgradable();
  if (button_) {
    bool canPay = false;
    if (u && u->CanBeUpgraded()) {
      auto* rucksack = engine::FindObjectOfType<RucksackController>();
      const Resource cost = u->UpgradeCost();
      canPay = rucksack && rucksack->GetResourceAmount(cost.Type()) >= cost.Amount();
    }
    button_->SetIsEnabled(canPay);
  }
  if (price_) price_->SetText(u && u->CanBeUpgraded() ? std::to_string(u->UpgradeCost().Amount()) : "---");
}

void UpgradeContextMenu::OnUpgradeButtonClick() {
  IUpgradableBuilding* u = Upgradable();
  auto* rucksack = engine::FindObjectOfType<RucksackController>();
  if (u && rucksack && u->CanBeUpgraded()) {
    const Resource cost = u->UpgradeCost();
    if (rucksack->GetResourceAmount(cost.Type()) >= cost.Amount()) {
      rucksack->WithdrawResource(cost.Type(), cost.Amount());
      u->Upgrade();
    }
  }
  UpdateButtonState();
}

}  // namespace frostpick
