/*
 * Stacks the HUD's top-left panels and right-aligns their amounts. Update compares the screen size
 * and child count with those of the last layout and calls Layout only when one differs. Layout
 * first settles the canvas scaling, then works in canvas units inside the safe area, moving a
 * cursor down the screen panel by panel.
 */
#include "game/feel/hud_layout.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"

namespace frostpick {
namespace {

bool AnchoredTopLeft(const engine::RectTransform& r) {
  return r.anchorMin == engine::Vector2(0, 1) && r.anchorMax == engine::Vector2(0, 1);
}

}  // namespace

void HudLayout::Reflect(engine::Fields<HudLayout>& f) {
  f.Field("hudName", &HudLayout::hudName)
      .Field("margin", &HudLayout::margin)
      .Field("gap", &HudLayout::gap)
      .Field("padding", &HudLayout::padding);
}

engine::GameObject* HudLayout::Hud() {
  engine::Transform* t = hud_.Named(hudName);
  return t ? &t->gameObject() : nullptr;
}

void HudLayout::Update() {
  const engine::GameObject* hud = Hud();
  if (!hud) return;
  const int children = hud->transform().childCount();
  if (engine::Screen::width() == width_ && engine::Screen::height() == height_ && children == children_) return;
  Layout();
}

void HudLayout::Layout() {
  engine::GameObject* hud = Hud();
  if (!hud) return;
  // Recorded only once the HUD is found, so a missing HUD leaves the old values and Update tries
  // again.
  width_ = engine::Screen::width();
  height_ = engine::Screen::height();
  // The HUD follows the one rule every screen does: reference units across the shorter side.
  if (auto* scaler = hud->GetComponentInParent<engine::CanvasScaler>()) {
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::ShorterSide;
    if (scaler->referenceResolution.x <= 0 || scaler->referenceResolution.y <= 0) scaler->referenceResolution = {1280, 720};
  }
  const engine::screen_layout::Rect safe = engine::screen_layout::SafeArea();
  const float left = std::max(margin, safe.lo.x);
  // Heights count upward, so the top inset is the screen's height less the safe area's upper edge:
  // 720 units with an edge at 690 gives 30, which beats a margin of 20.
  const float top = std::max(margin, engine::screen_layout::ScreenUnits().y - safe.hi.y);
  engine::Transform& root = hud->transform();
  children_ = root.childCount();
  float y = -top;
  for (int i = 0; i < children_; ++i) {
    engine::Transform& panel = *root.GetChild(i);
    engine::RectTransform* rect = panel.gameObject().GetComponent<engine::RectTransform>();
    // Hidden panels and those anchored elsewhere keep their place and take no room in the stack.
    if (!panel.gameObject().activeSelf() || !rect || !AnchoredTopLeft(*rect)) continue;
    rect->pivot = {0, 1};
    rect->SetAnchoredPosition({left, y});
    // With a top of 20, a gap of 10 and a panel 60 high, the first sits at -20 and the next at
    // -90.
    y -= rect->sizeDelta.y + gap;
    for (int k = 0; k < panel.childCount(); ++k) {
      engine::Transform& part = *panel.GetChild(k);
      engine::RectTransform* value = part.gameObject().GetComponent<engine::RectTransform>();
      if (part.gameObject().name() != "Amount" || !value) continue;
      // Taken before the anchors change, because only the horizontal offset is replaced.
      const engine::Vector2 at = value->anchoredPosition();
      value->anchorMin = value->anchorMax = {1, 1};
      value->pivot = {1, 1};
      value->SetAnchoredPosition({-padding, at.y});
    }
  }
}

}  // namespace frostpick
