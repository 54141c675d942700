#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/required_components.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick {

// Keeps a screen-size canvas scaler matching the tighter side: height (1) when the screen is relatively
// wider than the reference resolution, width (0) otherwise (equal ratios included). Once at start, and
// every frame while `adjustEveryFrame`. Other scale modes are left alone.
class CanvasScalerFlipper : public engine::MonoBehaviour {
 public:
  using RequiredComponents = engine::Requires<engine::CanvasScaler>;
  static void Reflect(engine::Fields<CanvasScalerFlipper>& f);  // "adjustEveryFrame"
  bool adjustEveryFrame = false;

  void UpdateValue();
  // The match for a reference and a screen size (both width, height).
  static float MatchFor(engine::Vector2 reference, engine::Vector2 screen);

  void Start() override { UpdateValue(); }
  void Update() override {
    if (adjustEveryFrame) UpdateValue();
  }
};

}  // namespace frostpick
