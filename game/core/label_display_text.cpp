#include "game/core/label_display_text.h"

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick {

}  // namespace frostpick
