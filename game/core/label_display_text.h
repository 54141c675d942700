#pragma once
#include "engine/ui/ui_label.h"
#include "game/core/display_text_binder.h"

// Widget-toolkit labels bound to a text source (see DisplayTextBinder for the copy and its errors).

namespace frostpick {

using LabelDisplayText = BoundLabel<engine::UILabel, IHasDisplayText>;     // DisplayText
using LabelDisplayText2 = BoundLabel<engine::UILabel, IHasDisplayText2>;   // DisplayText1 or 2 (textIndex 0, 1)
using LabelDisplayText3 = BoundLabel<engine::UILabel, IHasDisplayText3>;   // DisplayText1 to 3 (textIndex 0 to 2)
using LabelDisplayTextN = BoundLabel<engine::UILabel, IHasDisplayTextN>;   // GetDisplayText(textIndex)

}  // namespace frostpick
