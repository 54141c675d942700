#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "game/world/resources/resource.h"

namespace frostpick {

// A building with levels, bought with a resource through an upgrade menu.
class IUpgradableBuilding {
 public:
  virtual ~IUpgradableBuilding() = default;
  // The current level.
  virtual int32_t UpgradeLevel() const = 0;
  // Whether a next level exists.
  virtual bool CanBeUpgraded() const = 0;
  // The price of the next level.
  virtual Resource UpgradeCost() const = 0;
  // Fired after each upgrade, once the new level is in place.
  virtual engine::Event<>& OnBuildingUpgrade() = 0;
  // One level up. Takes no price: the caller checks CanBeUpgraded and takes the price first.
  virtual void Upgrade() = 0;
};

}  // namespace frostpick
