/*
 * Turns a screen's size or dpi into the number of pixels per canvas unit. The scale mode selects
 * one formula, and the shared exit replaces unusable results with 1. It depends only on its
 * arguments and the component's fields, so the caller supplies the screen's values.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/data/reflection.h"

namespace engine {

void CanvasScaler::Reflect(Fields<CanvasScaler>& f) {
  f.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("fallbackScreenDpi", &CanvasScaler::fallbackScreenDpi)
      .Field("defaultSpriteDpi", &CanvasScaler::defaultSpriteDpi);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight, float screenDpi) const {
  float s = 1;
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      s = scaleFactor;
      break;
    case ScaleMode::ScaleWithScreenSize: {
      if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
      const float wr = screenWidth / referenceResolution.x, hr = screenHeight / referenceResolution.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
          // Averaging logarithms lets opposite ratios cancel: 2 and 0.5 at m = 0.5 give 1, where a
          // plain average would give 1.25.
          s = std::exp2((1 - m) * std::log2(wr) + m * std::log2(hr));
          break;
        }
        // The smaller ratio keeps the whole reference area on screen: 1600 x 600 against 800 x 600
        // gives 1; Shrink gives 2, leaving 800 x 300 units.
        case ScreenMatchMode::Expand: s = std::min(wr, hr); break;
        case ScreenMatchMode::Shrink: s = std::max(wr, hr); break;
        case ScreenMatchMode::ShorterSide:
          s = std::min(screenWidth, screenHeight) / std::min(referenceResolution.x, referenceResolution.y);
          break;
      }
      break;
    }
    case ScaleMode::ConstantPhysicalSize: {
      const float dpi = screenDpi > 0 ? screenDpi : fallbackScreenDpi;
      s = defaultSpriteDpi > 0 ? dpi / defaultSpriteDpi : 1;
      break;
    }
  }
  // Canvas::size divides by this factor, so zero, negative, infinite and NaN values must not get
  // out.
  return std::isfinite(s) && s > 0 ? s : 1;
}

}  // namespace engine
