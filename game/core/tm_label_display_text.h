#pragma once
#include "engine/ui/text_mesh_label.h"
#include "game/core/display_text_binder.h"

// Canvas text-mesh labels bound to a text source (see DisplayTextBinder for the copy and its errors).

namespace frostpick {

// Shows IHasDisplayText::DisplayText.
class TMLabelDisplayText final : public DisplayTextBinder<engine::TextMeshLabel, IHasDisplayText> {
 public:
  static void Reflect(engine::Fields<TMLabelDisplayText>& f) { ReflectDisplayTextBinder(f); }
};
// Shows DisplayText1 (textIndex 0) or DisplayText2 (1) of an IHasDisplayText2.
class TMLabelDisplayText2 final : public IndexedDisplayTextBinder<engine::TextMeshLabel, IHasDisplayText2> {
 public:
  static void Reflect(engine::Fields<TMLabelDisplayText2>& f) { ReflectDisplayTextBinder(f); }
};
// Shows DisplayText1, DisplayText2 or DisplayText3 (textIndex 0 to 2) of an IHasDisplayText3.
class TMLabelDisplayText3 final : public IndexedDisplayTextBinder<engine::TextMeshLabel, IHasDisplayText3> {
 public:
  static void Reflect(engine::Fields<TMLabelDisplayText3>& f) { ReflectDisplayTextBinder(f); }
};
// Shows GetDisplayText(textIndex) of an IHasDisplayTextN.
class TMLabelDisplayTextN final : public IndexedDisplayTextBinder<engine::TextMeshLabel, IHasDisplayTextN> {
 public:
  static void Reflect(engine::Fields<TMLabelDisplayTextN>& f) { ReflectDisplayTextBinder(f); }
};

}  // namespace frostpick
