#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Fields;

class Camera;

// The root of a canvas UI tree. Every element below it needs a RectTransform (graphics add one).
// - ScreenSpace: the canvas covers the screen. Its local space has its origin at the screen centre, in
//   canvas units: pixels divided by scaleFactor(). The canvas object's own transform is not used.
// - WorldSpace: the canvas is a rectangle in the world, placed by its transform and sized by its
//   RectTransform; it is seen through `worldCamera` (else the main camera).
// Canvases with a higher sortingOrder draw over (and take the pointer before) lower ones; screen-space
// canvases are above all world-space ones.
class Canvas final : public Behaviour {
 public:
  // Designer fields "renderMode" (0 screen space, 1 world space), "sortingOrder", "worldCamera".
  static void Reflect(Fields<Canvas>& f);

  enum class RenderMode { ScreenSpace, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpace;
  int sortingOrder = 0;
  Ref<Camera> worldCamera;

  // The outermost canvas this one is nested in (itself when it is a root). Nested canvases take the
  // root's render mode and scale but keep their own sortingOrder.
  Canvas* rootCanvas() const;
  bool isScreenSpace() const { return rootCanvas()->renderMode == RenderMode::ScreenSpace; }
  // Pixels per canvas unit: from a CanvasScaler on the root canvas's object, else 1. World space: 1.
  float scaleFactor() const;
  // Screen space: the screen in canvas units. World space: the RectTransform's size.
  Vector2 size() const;
  // The size the canvas's layout is designed for, canvas units: the CanvasScaler's referenceResolution
  // when it scales with the screen size (the canvas is exactly that big on a screen of that size), else
  // the current size. A tree that has never been laid out is read as placed for this size.
  Vector2 referenceSize() const;
  // Carries points from the root canvas object's local space to screen pixels (screen space only).
  Matrix4x4 canvasToScreen() const;

  // Adds the RectTransform and joins the world's RectLayout (which keeps the canvas's elements at their
  // anchors from then on, also while the canvas is inactive).
  void Awake() override;
};

}  // namespace engine
