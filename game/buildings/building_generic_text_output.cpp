#include "game/buildings/building_generic_text_output.h"

#include "game/buildings/building.h"

namespace frostpick {

}  // namespace frostpick
