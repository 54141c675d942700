#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

// How a screen-space canvas sizes its units against the screen's pixels.
class CanvasScaler final : public Behaviour {
 public:
  // Designer fields: the members below, by name (enums as their integer, in the order listed).
  static void Reflect(Fields<CanvasScaler>& f);

  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  // ShorterSide: the screen's shorter side against the reference's (screen_layout's rule with a 720 × n
  // reference), so one layout fits upright and wide screens alike.
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink, ShorterSide };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                     // ConstantPixelSize: pixels per canvas unit
  Vector2 referenceResolution{800, 600};     // ScaleWithScreenSize: the layout's design size
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // MatchWidthOrHeight: 0 scales with the width, 1 with the height, between blends them (in log space,
  // so 0.5 on a screen twice as wide and equally high gives the square root of 2).
  float matchWidthOrHeight = 0;
  float fallbackScreenDpi = 96;              // ConstantPhysicalSize, when the screen reports none
  float defaultSpriteDpi = 96;               // ConstantPhysicalSize: dpi at which one unit is a pixel

  // Pixels per canvas unit for a screen of this size. Falls back to 1 for an empty screen or an empty
  // reference resolution, which have no meaningful ratio.
  float ComputeScaleFactor(float screenWidth, float screenHeight, float screenDpi) const;
};

}  // namespace engine
