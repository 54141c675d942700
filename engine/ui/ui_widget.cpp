/*
 * Binds a widget's designer fields, derives its final alpha and screen matrix from the nearest
 * panel, and lists it in the current world's pointer router while enabled.
 */
#include "engine/ui/ui_widget.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_pointer_router.h"

namespace engine {

void UIWidget::Reflect(Fields<UIWidget>& f) {
  f.Field("pivot", &UIWidget::pivot)
      .Field("fillScreen", &UIWidget::fillScreen)
      .Field("color", &UIWidget::color_)
      .Field("depth", &UIWidget::depth_)
      .Field("width", &UIWidget::width_)
      .Field("height", &UIWidget::height_);
}

void UIWidget::SetAlpha(float alpha) { color_.a = std::clamp(alpha, 0.0f, 1.0f); }

UIPanel* UIWidget::panel() const { return gameObject().GetComponentInParent<UIPanel>(); }

float UIWidget::finalAlpha() const {
  const UIPanel* p = panel();
  return color_.a * (p ? p->finalAlpha() : 1.0f);
}

Matrix4x4 UIWidget::ScreenMatrix() const {
  const UIPanel* p = panel();
  const float scale = p ? p->ScreenPixelsPerUnit() : 1.0f;
  const Matrix4x4 centre = glm::translate(
      Matrix4x4(1.0f), Vector3(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0));
  // Applied right to left: the object's own transform, the panel's scale, then the shift to the
  // screen's centre. At 1920 pixels wide and scale 2, x = 100 lands at 960 + 200 = 1160.
  return glm::scale(centre, Vector3(scale, scale, 1.0f)) * gameObject().transform().localToWorldMatrix();
}

const std::vector<UIWidget*>& UIWidget::All() { return UIPointerRouter::Current().widgets(); }

void UIWidget::OnEnable() {
  // Reflected fields bypass the setters, so a loaded width of -5 becomes 0 here, before the router
  // lists the widget.
  SetAlpha(color_.a);
  SetSize(width_, height_);
  UIPointerRouter::Current().Add(this);
}
// The router keeps plain pointers, so the world current at OnEnable must be current here too, or
// this one stays listed.
void UIWidget::OnDisable() { UIPointerRouter::Current().Remove(this); }

}  // namespace engine
