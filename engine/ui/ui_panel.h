#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Fields;

class Camera;

// Where a widget tree lives.
// - Screen: a widget's world x and y are pixels from the centre of the screen (x right, y up); z only
//   orders nothing (depth does). Under a panel with `referenceUnits`, they are reference units
//   (screen_layout) instead: the tree is scaled by the screen's shorter side.
// - World: widgets are quads in the 3D world, seen through `UIPanel::camera` (else the main camera).
enum class UISpace { Screen, World };

// Groups the widgets below it (down to the next panel): their opacity is multiplied by the panel's, and
// panels with a higher depth draw over (and take the pointer before) lower ones.
class UIPanel final : public Behaviour {
 public:
  // Designer fields "space" (0 screen, 1 world), "camera" (a path or null), "alpha", "depth",
  // "referenceUnits".
  static void Reflect(Fields<UIPanel>& f);

  UISpace space = UISpace::Screen;
  Ref<Camera> camera;  // world space only; empty: the main camera
  // Screen space: the widgets below are laid out in reference units, so one layout fits every screen.
  bool referenceUnits = false;
  // Screen pixels per widget unit below this panel: screen_layout::PixelsPerUnit() when it or a panel
  // above it has referenceUnits, else 1.
  float ScreenPixelsPerUnit() const;

  // 0 (transparent) to 1 (opaque), default 1; set clamped. Transparent panels still take the pointer.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // alpha times the alpha of the panels above this one.
  float finalAlpha() const;
  // The nearest panel above this one's object, or nullptr.
  UIPanel* parentPanel() const;

  void OnEnable() override { SetAlpha(alpha_); }  // clamps a value written directly

 private:
  float alpha_ = 1;
  int depth_ = 0;
};

}  // namespace engine
