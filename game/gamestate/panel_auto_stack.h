#pragma once
#include <cstdint>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace engine {
class GameObject;
}

namespace frostpick::GUI {

// Renumbers the drawing depths of the widget-toolkit panels and widgets in its object's subtree, so a
// designer can order a menu by the hierarchy instead of by hand-typed depths.
//
// Restack keeps this object's own depth (its panel's, else its widget's, else startFromWhenNoWidget)
// and hands every panel or widget below it the next number in depth-first pre-order (an object, then
// each child's subtree in sibling order, inactive ones included), `increment` apart. An object with
// both a panel and a widget gives both the same number and counts once; objects with neither are
// skipped. Numbers saturate at the 32-bit limits instead of wrapping.
class PanelAutoStack final : public engine::MonoBehaviour {
 public:
  bool restackOnStart = true;         // Restack when the component starts
  int32_t startFromWhenNoWidget = 0;  // the first number when this object has no panel and no widget
  int32_t increment = 1;              // the step between two numbers (may be 0 or negative)

  static void Reflect(engine::Fields<PanelAutoStack>& f);

  void Start() override;
  void Restack();

 private:
  void Visit(engine::GameObject& object, int32_t& depth) const;
};

}  // namespace frostpick::GUI
