/*
 * Answers capacity, price and upgrade questions from fixed tables, using the level held by the
 * fridge. It keeps no level of its own, so a change in the fridge counts from the next read.
 */
#include "game/buildings/fridge_upgrade_sequence.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/buildings/fridge_building.h"

namespace frostpick {

int32_t FridgeUpgradeSequence::Level() const { return fridge_->UpgradeLevel(); }

int32_t FridgeUpgradeSequence::CurrentFridgeCapacity() const {
  const int32_t i = std::clamp(Level(), int32_t{0}, static_cast<int32_t>(fridgeCapacities.size()) - 1);
  return fridgeCapacities[static_cast<size_t>(i)];
}

Resource FridgeUpgradeSequence::CurrentUpgradeCost() const {
  const int32_t i = std::clamp(Level(), int32_t{0}, static_cast<int32_t>(upgradeCosts.size()) - 1);
  return Resource(ResourceType::GOLD, upgradeCosts[static_cast<size_t>(i)]);
}

bool FridgeUpgradeSequence::CanBeUpgraded() const { return Level() < maxLevel; }

void FridgeUpgradeSequence::SetLevel(int32_t level) {
  // The second test skips an entry holding an empty function, which would throw when called.
  if (auto it = levelActions.find(level); it != levelActions.end() && it->second) it->second();
}

std::function<void()> FridgeUpgradeSequence::ActivateBuildingUpgradeFactory(const std::string& target) const {
  // The action may be stored and run later, so it holds a checked reference and its own copy of
  // the name.
  engine::Ref<FridgeBuilding> owner(fridge_);
  return [owner, target] {
    if (!owner) return;
    for (const auto& child : owner->gameObject().children()) child->SetActive(child->name() == target);
  };
}

}  // namespace frostpick
