/*
 * Numbers a subtree with one running counter: Restack chooses the first number and Visit hands it
 * down by reference, so each sibling continues where the subtree before it ended.
 */
#include "game/gamestate/panel_auto_stack.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/core/rounding.h"

namespace frostpick::GUI {

void PanelAutoStack::Reflect(engine::Fields<PanelAutoStack>& f) {
  f.Field("restackOnStart", &PanelAutoStack::restackOnStart)
      .Field("startFromWhenNoWidget", &PanelAutoStack::startFromWhenNoWidget)
      .Field("increment", &PanelAutoStack::increment);
}

void PanelAutoStack::Start() {
  if (restackOnStart) Restack();
}

void PanelAutoStack::Restack() {
  int32_t depth = startFromWhenNoWidget;
  // The panel's depth wins when the object has both, and Visit then writes it to the widget too.
  if (const auto* panel = GetComponent<engine::UIPanel>()) depth = panel->depth();
  else if (const auto* widget = GetComponent<engine::UIWidget>()) depth = widget->depth();
  Visit(gameObject(), depth);
}

void PanelAutoStack::Visit(engine::GameObject& object, int32_t& depth) const {
  bool numbered = false;
  if (auto* panel = object.GetComponent<engine::UIPanel>()) {
    panel->SetDepth(depth);
    numbered = true;
  }
  if (auto* widget = object.GetComponent<engine::UIWidget>()) {
    widget->SetDepth(depth);
    numbered = true;
  }
  // From 5 with an increment of 2, a root panel gets 5, its child widget 7 and the next widget 9.
  if (numbered) depth = Helpers::SaturatingAdd(depth, increment);
  for (const auto& child : object.children()) Visit(*child, depth);
}

}  // namespace frostpick::GUI

