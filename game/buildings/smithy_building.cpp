/*
 * Composes the smithy's build sign from the resources added and their cost; GetDisplayText goes
 * through WriteDisplayTextN, so both share one format and one index check.
 */
#include "game/buildings/smithy_building.h"

#include <stdexcept>

#include "game/core/text_compose.h"

namespace frostpick {

std::string SmithyBuilding::GetDisplayText(int32_t index) const {
  return TextCompose::Composed([&](std::string& out) { WriteDisplayTextN(index, out); });
}

void SmithyBuilding::WriteDisplayTextN(int32_t index, std::string& out) const {
  if (index != 0) throw std::out_of_range("No text index");
  TextCompose::WriteRatio(out, "BUILD\n", resourcesAdded, resourceCost);
}

}  // namespace frostpick
