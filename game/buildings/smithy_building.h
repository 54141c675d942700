#pragma once
#include <string>

#include "engine/data/reflection.h"
#include "game/buildings/building.h"
#include "game/core/display_text.h"

namespace frostpick {

// The smithy: a plain building whose pickaxe upgrades are sold by its SmithyContextMenu. Text index 0:
// "BUILD\n<added>/<cost>"; any other index throws std::out_of_range "No text index".
class SmithyBuilding : public Building, public IHasDisplayTextN {
 public:
  std::string GetDisplayText(int32_t index) const override;
  void WriteDisplayTextN(int32_t index, std::string& out) const override;
};

}  // namespace frostpick
