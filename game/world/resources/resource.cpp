/*
 * Rejects zero and negative amounts in the constructor, so no Resource is created with one.
 */
#include "game/world/resources/resource.h"

#include <stdexcept>

namespace frostpick {

Resource::Resource(ResourceType type, int32_t amount) : type_(type), amount_(amount) {
  if (amount <= 0) throw std::invalid_argument("Resource amount cannot be <= 0");
}

}  // namespace frostpick
