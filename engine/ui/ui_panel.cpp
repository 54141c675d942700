/*
 * Works out what a panel inherits from the panels above it. Scale and opacity are found by walking
 * the parentPanel chain at each call, so a change to an outer panel or a new parent takes effect
 * at once.
 */
#include "engine/ui/ui_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/render/camera.h"
#include "engine/ui/screen_layout.h"

namespace engine {

void UIPanel::Reflect(Fields<UIPanel>& f) {
  f.Field("space", &UIPanel::space)
      .Field("camera", &UIPanel::camera)
      .Field("alpha", &UIPanel::alpha_)
      .Field("depth", &UIPanel::depth_)
      .Field("referenceUnits", &UIPanel::referenceUnits);
}

void UIPanel::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

UIPanel* UIPanel::parentPanel() const {
  GameObject* parent = gameObject().parent();
  // The search starts at the parent object, so a panel does not find itself and the walks end.
  return parent ? parent->GetComponentInParent<UIPanel>() : nullptr;
}

float UIPanel::ScreenPixelsPerUnit() const {
  // One flagged panel is enough, and nested flags do not multiply the scale.
  for (const UIPanel* p = this; p; p = p->parentPanel())
    if (p->referenceUnits) return screen_layout::PixelsPerUnit();
  return 1;
}

float UIPanel::finalAlpha() const {
  float a = alpha_;
  // A panel at 0.5 inside another at 0.5 ends at 0.25.
  for (const UIPanel* p = parentPanel(); p; p = p->parentPanel()) a *= p->alpha_;
  return a;
}

}  // namespace engine
