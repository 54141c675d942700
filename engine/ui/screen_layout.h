#pragma once
// The one rule every screen of the game lays out by: sizes are given in reference units, and a
// reference unit is as many pixels as the screen's shorter side holds 720ths of. So a screen is always
// 720 units across its shorter side and longer along the other, whatever its shape and pixel density:
// a layout that fits 720 × 720 units (inside the safe area) fits every screen, upright or on its side.
#include "engine/core/math.h"

namespace engine::screen_layout {

inline constexpr float kReferenceShortSide = 720;
// The smallest control a finger hits reliably, reference units on each side.
inline constexpr float kMinTouchTarget = 44;
// What the safe area keeps clear of the screen's edges even where the device reports no insets.
inline constexpr float kEdgeMargin = 16;

// Pixels per reference unit on a screen of this size (1 for an empty screen).
float PixelsPerUnit(float width, float height);
// The same for the current world's screen.
float PixelsPerUnit();
// The current screen in reference units.
Vector2 ScreenUnits();

// A rectangle in reference units, from the screen's bottom-left corner.
struct Rect {
  Vector2 lo{0.0f}, hi{0.0f};
  Vector2 size() const { return hi - lo; }
  Vector2 centre() const { return (lo + hi) * 0.5f; }
  bool Contains(const Rect& r, float slack = 0.5f) const {
    return r.lo.x >= lo.x - slack && r.lo.y >= lo.y - slack && r.hi.x <= hi.x + slack && r.hi.y <= hi.y + slack;
  }
  bool Overlaps(const Rect& r, float slack = 0.5f) const {
    return r.lo.x < hi.x - slack && lo.x < r.hi.x - slack && r.lo.y < hi.y - slack && lo.y < r.hi.y - slack;
  }
};

// Where controls may go: the screen less the device's insets (Screen::safeAreaInsets), and never
// closer than kEdgeMargin to an edge.
Rect SafeArea();
// The same rectangle measured from the screen's centre, the origin of screen-space widgets.
Rect SafeAreaFromCentre();

}  // namespace engine::screen_layout
