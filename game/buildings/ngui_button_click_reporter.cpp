/*
 * Attaches a new click reporter to a button for each call, so subscribing twice to the same button
 * makes one click run both actions.
 */
#include "game/buildings/ngui_button_click_reporter.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"

namespace frostpick {

NGUIButtonClickReporter* NGUIButtonClickReporter::Sub(engine::UIButton& button, std::function<void()> action,
                                                      const engine::Object* owner) {
  auto* reporter = button.gameObject().AddComponent<NGUIButtonClickReporter>();
  reporter->Clicked.Add(std::move(action), owner);
  return reporter;
}

}  // namespace frostpick
