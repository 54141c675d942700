#pragma once
#include <cstdint>

#include "game/core/message.h"

namespace frostpick {

class ResourceSource;

namespace GameMessages {

// Posted by a source that lost `amount` units (at least 1) to a pickaxe hit; the pickup spawner turns
// each unit into a pickup. `source` is valid for the duration of the Post.
struct ResourceMined : Helpers::Message {
  ResourceSource* source = nullptr;
  int32_t amount = 0;

  ResourceMined() = default;
  ResourceMined(ResourceSource* source_, int32_t amount_) : source(source_), amount(amount_) {}
};

}  // namespace GameMessages

}  // namespace frostpick
