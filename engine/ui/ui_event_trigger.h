#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/ui_handlers.h"

namespace engine {

// Turns the widget toolkit's notifications for its object into listener lists. To replace a list,
// Clear() it and Add the new listener.
class UIEventTrigger final : public Behaviour, public IUIPressHandler, public IUIClickHandler {
 public:
  // Registered without fields: content places it, code adds the listeners.
  Event<> onPress;
  Event<> onRelease;
  Event<> onClick;

  void OnPress(bool pressed) override;
  void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
