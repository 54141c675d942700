#include "engine/ui/ui_event_trigger.h"

namespace engine {

void UIEventTrigger::OnPress(bool pressed) {
  if (pressed) onPress.Invoke();
  else onRelease.Invoke();
}

}  // namespace engine
