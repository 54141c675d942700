/*
 * Turns the current screen from pixels into reference units and works out where controls may go.
 * The scale is the shorter side over 720, so 1080 × 1920 pixels give 1.5 pixels per unit and a
 * screen of 720 × 1280 units. Screen is read at each call and nothing is kept here, so a changed
 * size or inset shows at the next call.
 */
#include "engine/ui/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"

namespace engine::screen_layout {

float PixelsPerUnit(float width, float height) {
  const float shorter = std::min(width, height);
  // Written as a negated comparison so that a NaN shorter side also ends here; callers divide by
  // the result.
  if (!(shorter > 0) || !std::isfinite(shorter)) return 1;
  return shorter / kReferenceShortSide;
}

float PixelsPerUnit() {
  return PixelsPerUnit(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector2 ScreenUnits() {
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / PixelsPerUnit();
}

Rect SafeArea() {
  const float ppu = PixelsPerUnit();
  const Screen::Insets in = Screen::safeAreaInsets();
  const Vector2 screen = ScreenUnits();
  Rect r;
  // At 1.5 pixels per unit a left inset of 90 pixels gives 60 units, while an inset of 0 gives the
  // margin of 16.
  r.lo = {std::max(in.left / ppu, kEdgeMargin), std::max(in.bottom / ppu, kEdgeMargin)};
  r.hi = screen - Vector2(std::max(in.right / ppu, kEdgeMargin), std::max(in.top / ppu, kEdgeMargin));
  // Insets that leave nothing (a broken report) give way to the plain margin.
  if (r.hi.x <= r.lo.x || r.hi.y <= r.lo.y) {
    r.lo = Vector2(kEdgeMargin);
    r.hi = screen - Vector2(kEdgeMargin);
  }
  return r;
}

Rect SafeAreaFromCentre() {
  Rect r = SafeArea();
  const Vector2 half = ScreenUnits() * 0.5f;
  r.lo -= half;
  r.hi -= half;
  return r;
}

}  // namespace engine::screen_layout
