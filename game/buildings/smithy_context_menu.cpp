#include "game/buildings/smithy_context_menu.h"

#include <optional>

#include "engine/core/find.h"
#include "game/buildings/menu_widgets.h"
#include "game/world/resources/rucksack_controller.h"
#include "game/world/resources/upgradable.h"

namespace frostpick {

void SmithyContextMenu::Start() {
  GameContextMenu::Start();
  rucksack_ = engine::FindObjectOfType<RucksackController>();
  upgrade_.Wire(*this, "UpgradeButton", "PriceLabel", &SmithyContextMenu::OnUpgradeClick);
  UpdateButtonStyle();
}

// Looked up at each use: the pickaxe goes with the avatar, which a scene may replace.
IUpgradable* SmithyContextMenu::Tool() const { return engine::FindObjectOfType<IUpgradable>(); }

void SmithyContextMenu::UpdateButtonStyle() {
  const IUpgradable* tool = Tool();
  const bool available = tool && tool->CanBeUpgraded();
  const std::optional<Resource> cost = available ? std::optional<Resource>(tool->UpgradeCost()) : std::nullopt;
  upgrade_.Show(cost ? &*cost : nullptr, rucksack_.get());
}

void SmithyContextMenu::OnUpgradeClick() {
  // The button is disabled when this fails; a click that slips through (a stale frame) buys nothing.
  MenuWidgets::BuyLevel(Tool(), rucksack_.get());
  UpdateButtonStyle();
}

}  // namespace frostpick
