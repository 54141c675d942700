#pragma once
#include "engine/core/mono_behaviour.h"

namespace frostpick {

// Marks the object whose direct children are a building's parts. A building uses the first one found
// on its own object or its active descendants, depth first.
class BuildingBlocksRoot : public engine::MonoBehaviour {};

// Marks a direct child of the blocks root as a decorative part: shown only once the building is
// complete, with an elastic pop unless it is being restored from the saved game.
class NonBuildingBlock : public engine::MonoBehaviour {};

}  // namespace frostpick
