#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_event_handlers.h"

namespace engine {

template <class T>
class Fields;

// A canvas button: a click on it (press and release on it) fires onClick while it is interactable.
// A button that is not interactable still takes the press that lands on it (nothing below hears it),
// but does nothing.
class Button final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  static void Reflect(Fields<Button>& f);  // "interactable"; onClick listeners are added by code
  bool interactable = true;
  Event<> onClick;

  // interactable, enabled and active, and every canvas group above it interactable.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
