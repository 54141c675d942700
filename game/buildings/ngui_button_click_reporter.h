#pragma once
#include <functional>

#include "engine/core/mono_behaviour.h"
#include "engine/core/event.h"
#include "engine/data/reflection.h"
#include "engine/ui/ui_handlers.h"

namespace engine {
class UIButton;
}

namespace frostpick {

// Relays the widget toolkit's click on its object to code: every click fires `Clicked`. One object may
// carry several reporters, each with its own listener; a click fires them in component order.
class NGUIButtonClickReporter final : public engine::MonoBehaviour, public engine::IUIClickHandler {
 public:

  engine::Event<> Clicked;

  void OnClick() override { Clicked.Invoke(); }

  // Adds a new reporter to the button's object with `action` on its Clicked and returns it. With an
  // `owner`, the action is held weakly on it: once the owner is destroyed, clicks no longer reach it.
  static NGUIButtonClickReporter* Sub(engine::UIButton& button, std::function<void()> action,
                                      const engine::Object* owner = nullptr);
};

}  // namespace frostpick
