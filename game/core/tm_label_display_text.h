#pragma once
#include "engine/ui/text_mesh_label.h"
#include "game/core/display_text_binder.h"

// Canvas text-mesh labels bound to a text source (see DisplayTextBinder for the copy and its errors).

namespace frostpick {

using TMLabelDisplayText = BoundLabel<engine::TextMeshLabel, IHasDisplayText>;    // DisplayText
using TMLabelDisplayText2 = BoundLabel<engine::TextMeshLabel, IHasDisplayText2>;  // DisplayText1 or 2
using TMLabelDisplayText3 = BoundLabel<engine::TextMeshLabel, IHasDisplayText3>;  // DisplayText1 to 3
using TMLabelDisplayTextN = BoundLabel<engine::TextMeshLabel, IHasDisplayTextN>;  // GetDisplayText(textIndex)

}  // namespace frostpick
