/*
 * Picks which side of the reference resolution the canvas scaler follows, by comparing the
 * screen's shape with the reference's each time UpdateValue runs.
 */
#include "game/effects/canvas_scaler_flipper.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/data/reflection.h"

namespace frostpick {

void CanvasScalerFlipper::Reflect(engine::Fields<CanvasScalerFlipper>& f) {
  f.Field("adjustEveryFrame", &CanvasScalerFlipper::adjustEveryFrame);
}

// For a 1000 × 500 reference and a 1200 × 500 screen, 500 × 1200 exceeds 500 × 1000, so the height
// is matched.
float CanvasScalerFlipper::MatchFor(engine::Vector2 reference, engine::Vector2 screen) {
  // Compared as products, not quotients: no division by an empty width.
  return reference.y * screen.x > screen.y * reference.x ? 1.0f : 0.0f;
}

void CanvasScalerFlipper::UpdateValue() {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler || scaler->uiScaleMode != engine::CanvasScaler::ScaleMode::ScaleWithScreenSize) return;
  scaler->matchWidthOrHeight =
      MatchFor(scaler->referenceResolution, {static_cast<float>(engine::Screen::width()),
                                             static_cast<float>(engine::Screen::height())});
}

}  // namespace frostpick
