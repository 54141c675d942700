#include "game/buildings/building_block_markers.h"

#include "engine/data/reflection.h"

namespace frostpick {

}  // namespace frostpick
