/*
 * Registers the two marker components, which have no fields or behaviour of their own.
 */
#include "game/buildings/building_block_markers.h"

#include "engine/data/reflection.h"

namespace frostpick {

ENGINE_COMPONENT(BuildingBlocksRoot, engine::MonoBehaviour)
ENGINE_COMPONENT(NonBuildingBlock, engine::MonoBehaviour)

}  // namespace frostpick
