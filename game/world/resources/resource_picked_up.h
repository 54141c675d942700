#pragma once
#include <cstdint>

#include "game/core/message.h"
#include "game/world/resources/resource.h"

namespace frostpick::GameMessages {

// Posted by a pickup the avatar collected; the rucksack adds `amount` of `type`.
struct ResourcePickedUp : Helpers::Message {
  ResourceType type = ResourceType::ICEBLOCK;
  int32_t amount = 0;

  ResourcePickedUp() = default;
  ResourcePickedUp(ResourceType type_, int32_t amount_) : type(type_), amount(amount_) {}
};

}  // namespace frostpick::GameMessages
