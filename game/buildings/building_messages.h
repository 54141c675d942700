#pragma once
#include "engine/core/object.h"
#include "game/buildings/building.h"
#include "game/core/message.h"

namespace frostpick::GameMessages {

// Posted over and over by a construction site's trigger while the avatar stands in it; the
// construction process answers each with one deposit into `building` (if the rucksack can pay a batch).
// The reference is weak: a building destroyed before the message is handled reads as empty.
struct TryAddResourceToBuilding : Helpers::Message {
  engine::Ref<Building> building;

  TryAddResourceToBuilding() = default;
  explicit TryAddResourceToBuilding(Building* building_) : building(building_) {}
};

// Part of the gameplay message set; nothing in the game posts or receives it.
struct LastBuildingTarget : Helpers::Message {
  engine::Ref<Building> building;

  LastBuildingTarget() = default;
  explicit LastBuildingTarget(Building* building_) : building(building_) {}
};

}  // namespace frostpick::GameMessages
