#pragma once
#include "engine/ui/text_mesh_label.h"
#include "game/buildings/display_text_binder.h"

// Canvas text-mesh labels bound to a text source (see DisplayTextBinder for the copy and its errors).

// Shows IHasDisplayText::DisplayText.
class TMLabelDisplayText final : public DisplayTextBinder<engine::TextMeshLabel, IHasDisplayText> {};
// Shows DisplayText1 (textIndex 0) or DisplayText2 (1) of an IHasDisplayText2.
class TMLabelDisplayText2 final : public IndexedDisplayTextBinder<engine::TextMeshLabel, IHasDisplayText2> {};
// Shows DisplayText1, DisplayText2 or DisplayText3 (textIndex 0 to 2) of an IHasDisplayText3.
class TMLabelDisplayText3 final : public IndexedDisplayTextBinder<engine::TextMeshLabel, IHasDisplayText3> {};
// Shows GetDisplayText(textIndex) of an IHasDisplayTextN.
class TMLabelDisplayTextN final : public IndexedDisplayTextBinder<engine::TextMeshLabel, IHasDisplayTextN> {};
