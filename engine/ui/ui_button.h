#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/ui_handlers.h"

namespace engine {

template <class T>
class Fields;

// A clickable widget object. Needs a UIWidget on its object as its touch area.
// While it is not enabled (isEnabled false, or the component disabled) the object takes no pointer at
// all: presses fall through to whatever lies below, and nothing on the object hears a press, release
// or click. A change of isEnabled tints the object's widget with defaultColor or disabledColor.
class UIButton final : public Behaviour, public IUIPressHandler, public IUIClickHandler {
 public:
  // Designer fields "isEnabled" and "disabledColor" (defaultColor comes from the widget at wake).
  // onClick listeners are added by code.
  static void Reflect(Fields<UIButton>& f);

  bool isEnabled() const { return isEnabled_ && enabled(); }
  void SetIsEnabled(bool on);

  Color defaultColor{1, 1, 1, 1};  // taken from the widget when the button wakes
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  // Fired on a click, after the click handlers of the components before it on the object.
  Event<> onClick;
  // True between press and release.
  bool pressed() const { return pressed_; }

  void Awake() override;
  void OnPress(bool pressed) override { pressed_ = pressed; }
  void OnClick() override;

 private:
  bool isEnabled_ = true;
  bool pressed_ = false;
};

}  // namespace engine
