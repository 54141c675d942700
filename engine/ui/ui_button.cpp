/*
 * Keeps a button's enabled state, its widget's tint and its click event in step.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/ui/ui_widget.h"

namespace engine {

void UIButton::Reflect(Fields<UIButton>& f) {
  f.Field("isEnabled", &UIButton::isEnabled_).Field("disabledColor", &UIButton::disabledColor);
}

void UIButton::Awake() {
  // Read before the disabled tint is applied, or enabling would later restore the wrong colour.
  if (auto* w = GetComponent<UIWidget>()) defaultColor = w->color();
  if (!isEnabled_)
    if (auto* w = GetComponent<UIWidget>()) w->SetColor(disabledColor);
}

void UIButton::SetIsEnabled(bool on) {
  // Done before the early return, so disabling twice still clears the press.
  if (!on) pressed_ = false;
  if (isEnabled_ == on) return;
  isEnabled_ = on;
  if (auto* w = GetComponent<UIWidget>()) w->SetColor(on ? defaultColor : disabledColor);
}

void UIButton::OnClick() {
  // Checked again because a click handler that ran earlier on the object may have disabled the
  // button.
  if (isEnabled()) onClick.Invoke();
}

}  // namespace engine
