#pragma once
#include "engine/core/hierarchy_style.h"
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick::Helpers {

// Colours and font styles for how its object (and, with HighlightChildren, its descendants) appear in
// the developer overlay's hierarchy list (F1); separate ones for inactive objects when
// Custom_Inactive_Colors is set. No run-time behaviour.
class HierarchyHighlighter : public engine::MonoBehaviour, public engine::IHierarchyStyleSource {
 public:
  static void Reflect(engine::Fields<HierarchyHighlighter>& f);

  static inline const engine::Color DEFAULT_BACKGROUND_COLOR{0.76f, 0.76f, 0.76f, 1.0f};
  static inline const engine::Color DEFAULT_BACKGROUND_COLOR_INACTIVE{0.306f, 0.396f, 0.612f, 1.0f};
  static inline const engine::Color DEFAULT_TEXT_COLOR{0.0f, 0.0f, 0.0f, 1.0f};

  HierarchyHighlighter() = default;
  explicit HierarchyHighlighter(engine::Color background) : Background_Color(background) {}
  HierarchyHighlighter(engine::Color background, engine::Color text, engine::HierarchyFontStyle style = engine::HierarchyFontStyle::Normal)
      : Text_Color(text), TextStyle(style), Background_Color(background) {}

  bool HighlightChildren = true;
  engine::Color Text_Color = DEFAULT_TEXT_COLOR;
  engine::HierarchyFontStyle TextStyle = engine::HierarchyFontStyle::Normal;
  engine::Color Background_Color = DEFAULT_BACKGROUND_COLOR;
  bool Custom_Inactive_Colors = false;
  engine::Color Text_Color_Inactive = DEFAULT_TEXT_COLOR;
  engine::HierarchyFontStyle TextStyle_Inactive = engine::HierarchyFontStyle::Normal;
  engine::Color Background_Color_Inactive = DEFAULT_BACKGROUND_COLOR_INACTIVE;

  bool HierarchyStyleFor(const engine::GameObject& object, bool self, engine::HierarchyStyle& out) const override;
};

}  // namespace frostpick::Helpers
