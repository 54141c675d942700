#pragma once
#include "game/world/resources/resource.h"

namespace frostpick {

// Something the player levels up by paying a resource, where the one selling it cannot name it: the
// smithy's menu sells the avatar's pickaxe through this.
class IUpgradable {
 public:
  virtual ~IUpgradable() = default;
  // Whether a next level exists.
  virtual bool CanBeUpgraded() const = 0;
  // The price of the next level.
  virtual Resource UpgradeCost() const = 0;
  // One level up. Takes no price: the seller checks CanBeUpgraded and takes the price first.
  virtual void Upgrade() = 0;
};

}  // namespace frostpick
