#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

// Layout of a canvas UI element inside its parent's rectangle. The element's Transform stays the truth
// for its position (so position tweens and shakes work on UI too): anchoredPosition is read from and
// written to the transform's local x and y. The anchors set the size: an element anchored at (0,0)-(1,1)
// with sizeDelta (0,0) covers its parent exactly — a full-screen area under a screen-space canvas.
//
// A change of the parent's size resizes stretched elements but does not move elements: their local
// position is kept.
class RectTransform final : public Component {
 public:
  // Designer fields "anchorMin", "anchorMax", "pivot", "sizeDelta"; the anchored position is the
  // object's transform position.
  static void Reflect(Fields<RectTransform>& f);

  Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};      // where the transform's origin sits in this rectangle
  Vector2 sizeDelta{100, 100};    // size beyond the anchors' span, canvas units

  // Canvas units: (anchorMax - anchorMin) × parent size + sizeDelta, never negative. A root canvas in
  // screen space: the screen in canvas units.
  Vector2 size() const;
  // The rectangle in this element's local space (origin at the pivot).
  Vector2 rectMin() const { return -pivot * size(); }
  Vector2 rectMax() const { return (Vector2(1.0f) - pivot) * size(); }

  // The pivot's offset from the anchors' reference point in the parent.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);
  // Anchors at the corners of the parent, no extra size, centred pivot, at the parent's centre.
  void Stretch();

  // The parent's RectTransform, or nullptr at a canvas root or outside a canvas.
  RectTransform* parentRect() const;

 private:
  Vector2 AnchorReference() const;
};

}  // namespace engine
