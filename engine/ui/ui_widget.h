#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

class UIPanel;

// A rectangle of the widget toolkit, placed by its transform (see UISpace for the units) and drawn by
// the kinds below it (labels, sprites, textures). It takes the pointer when its object also has a press
// or click handler (a UIButton that is enabled, a UIEventTrigger, ...), whatever its alpha: a widget of
// alpha 0 is an invisible touch area.
class UIWidget : public Behaviour {
 public:
  // Designer fields "pivot", "fillScreen", "color", "depth", "width", "height". Values written
  // directly are clamped as the setters clamp them when the widget enables.
  static void Reflect(Fields<UIWidget>& f);

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // The colour's alpha, 0 to 1 (set clamped).
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha);
  // Draw order inside its panel: higher draws over lower and takes the pointer first. Default 0.
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // Size in the panel's units (pixels on screen, world units scaled by the transform in the world);
  // negative sizes are stored as 0. Default 100 × 100.
  int width() const { return width_; }
  int height() const { return height_; }
  void SetWidth(int w) { width_ = w < 0 ? 0 : w; }
  void SetHeight(int h) { height_ = h < 0 ? 0 : h; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void SetSize(int w, int h) {
    SetWidth(w);
    SetHeight(h);
  }
  // Where the transform's origin sits in the rectangle: (0,0) bottom left, (1,1) top right.
  Vector2 pivot{0.5f, 0.5f};
  // In screen space: cover the whole screen whatever the size and position (full-screen touch areas,
  // masks). Ignored in world space.
  bool fillScreen = false;

  // The rectangle around the transform's origin, in its local units.
  Vector2 localMin() const { return -pivot * size(); }
  Vector2 localMax() const { return (Vector2(1.0f) - pivot) * size(); }

  // The nearest panel on this object or above it, or nullptr (then: screen space, depth 0, alpha 1).
  UIPanel* panel() const;
  // alpha times the panel's final alpha.
  float finalAlpha() const;
  // Screen space: this widget's local units to screen pixels (origin bottom-left), its panels'
  // reference scaling included.
  Matrix4x4 ScreenMatrix() const;

  // Widgets on active objects that are enabled, in the order they became so (this world). Transient.
  static const std::vector<UIWidget*>& All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_{1, 1, 1, 1};
  int depth_ = 0;
  int width_ = 100;
  int height_ = 100;
};

}  // namespace engine
