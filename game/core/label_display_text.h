#pragma once
#include "engine/ui/ui_label.h"
#include "game/core/display_text_binder.h"

// Widget-toolkit labels bound to a text source (see DisplayTextBinder for the copy and its errors).

namespace frostpick {

// Shows IHasDisplayText::DisplayText.
class LabelDisplayText final : public DisplayTextBinder<engine::UILabel, IHasDisplayText> {
 public:
  static void Reflect(engine::Fields<LabelDisplayText>& f) { ReflectDisplayTextBinder(f); }
};
// Shows DisplayText1 (textIndex 0) or DisplayText2 (1) of an IHasDisplayText2.
class LabelDisplayText2 final : public IndexedDisplayTextBinder<engine::UILabel, IHasDisplayText2> {
 public:
  static void Reflect(engine::Fields<LabelDisplayText2>& f) { ReflectDisplayTextBinder(f); }
};
// Shows DisplayText1, DisplayText2 or DisplayText3 (textIndex 0 to 2) of an IHasDisplayText3.
class LabelDisplayText3 final : public IndexedDisplayTextBinder<engine::UILabel, IHasDisplayText3> {
 public:
  static void Reflect(engine::Fields<LabelDisplayText3>& f) { ReflectDisplayTextBinder(f); }
};
// Shows GetDisplayText(textIndex) of an IHasDisplayTextN.
class LabelDisplayTextN final : public IndexedDisplayTextBinder<engine::UILabel, IHasDisplayTextN> {
 public:
  static void Reflect(engine::Fields<LabelDisplayTextN>& f) { ReflectDisplayTextBinder(f); }
};

}  // namespace frostpick
