/*
 * Answers the hierarchy list's question of how to draw an object, choosing between a normal and an
 * inactive set of colours and font style.
 */
#include "game/effects/hierarchy_highlighter.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"

namespace frostpick::Helpers {

void HierarchyHighlighter::Reflect(engine::Fields<HierarchyHighlighter>& f) {
  f.Field("HighlightChildren", &HierarchyHighlighter::HighlightChildren)
      .Field("Text_Color", &HierarchyHighlighter::Text_Color)
      .Field("TextStyle", &HierarchyHighlighter::TextStyle)
      .Field("Background_Color", &HierarchyHighlighter::Background_Color)
      .Field("Custom_Inactive_Colors", &HierarchyHighlighter::Custom_Inactive_Colors)
      .Field("Text_Color_Inactive", &HierarchyHighlighter::Text_Color_Inactive)
      .Field("TextStyle_Inactive", &HierarchyHighlighter::TextStyle_Inactive)
      .Field("Background_Color_Inactive", &HierarchyHighlighter::Background_Color_Inactive);
}

// Returns false with `out` untouched for a descendant when HighlightChildren is off; otherwise
// fills text, font and background together.
bool HierarchyHighlighter::HierarchyStyleFor(const engine::GameObject& object, bool self,
                                             engine::HierarchyStyle& out) const {
  if (!self && !HighlightChildren) return false;
  // The state tested is that of the listed object, so an inactive child of an active highlighter
  // gets the inactive set.
  const bool inactive = Custom_Inactive_Colors && !object.activeInHierarchy();
  out.text = inactive ? Text_Color_Inactive : Text_Color;
  out.font = inactive ? TextStyle_Inactive : TextStyle;
  out.background = inactive ? Background_Color_Inactive : Background_Color;
  return true;
}

}  // namespace frostpick::Helpers
