#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

enum class HierarchyFontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// How a tool's object list (the F1 overlay's hierarchy) shows one object.
struct HierarchyStyle {
  Color text{0, 0, 0, 1};
  Color background{0, 0, 0, 0};
  HierarchyFontStyle font = HierarchyFontStyle::Normal;
};

// A component that tints how its object (and, if it says so, its descendants) appear in object lists.
// Asked whether its object is active or not, for it may keep separate colours for inactive objects.
class IHierarchyStyleSource {
 public:
  virtual ~IHierarchyStyleSource() = default;
  // `self`: whether `object` is the source's own object (false: a descendant). False: no style.
  virtual bool HierarchyStyleFor(const GameObject& object, bool self, HierarchyStyle& out) const = 0;
};

// The style of `object` from the nearest source on it or above it that gives one (sources on inactive
// objects count: the list shows inactive objects too). False when none does.
bool FindHierarchyStyle(const GameObject& object, HierarchyStyle& out);

}  // namespace engine
