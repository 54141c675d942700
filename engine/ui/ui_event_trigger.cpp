/*
 * Splits the single press notification into separate press and release listener lists.
 */
#include "engine/ui/ui_event_trigger.h"

#include "engine/data/reflection.h"

namespace engine {

void UIEventTrigger::OnPress(bool pressed) {
  if (pressed) onPress.Invoke();
  else onRelease.Invoke();
}

}  // namespace engine
