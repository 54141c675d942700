#include "game/buildings/smithy_building.h"

#include <stdexcept>

namespace frostpick {

ENGINE_COMPONENT(SmithyBuilding, Building)

std::string SmithyBuilding::GetDisplayText(int32_t index) const {
  if (index != 0) throw std::out_of_range("No text index");
  return "BUILD\n" + std::to_string(resourcesAdded) + "/" + std::to_string(resourceCost);
}

}  // namespace frostpick
