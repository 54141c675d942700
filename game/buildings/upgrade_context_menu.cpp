/*
 * Sells a building's next level through a shared price button. Building and rucksack are looked up
 * at each refresh and click, and a click ends in a refresh, so the button follows the new state.
 */
#include "game/buildings/upgrade_context_menu.h"

#include <optional>

#include "engine/core/find.h"
#include "game/buildings/menu_widgets.h"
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
  // Thrown before Wire, so the click handler is never attached.
  if (!Upgradable()) throw Helpers::ArgumentMissingError("Not an upgradable building in " + gameObject().name());
  upgrade_.Wire(*this, "UpgradeButton", "PriceLabel", &UpgradeContextMenu::OnUpgradeButtonClick);
  UpdateButtonState();
}

void UpgradeContextMenu::UpdateButtonState() {
  const IUpgradableBuilding* u = Upgradable();
  const bool available = u && u->CanBeUpgraded();
  // The price is asked for only when a next level exists; the local keeps it alive while Show
  // reads it through a pointer.
  const std::optional<Resource> cost = available ? std::optional<Resource>(u->UpgradeCost()) : std::nullopt;
  upgrade_.Show(cost ? &*cost : nullptr, engine::FindObjectOfType<RucksackController>());
}

void UpgradeContextMenu::OnUpgradeButtonClick() {
  MenuWidgets::BuyLevel(Upgradable(), engine::FindObjectOfType<RucksackController>());
  UpdateButtonState();
}

}  // namespace frostpick
