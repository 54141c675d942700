#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

// Layout of a canvas UI element inside its parent's rectangle. The element's Transform stays the truth
// for its position (so position tweens and shakes work on UI too): the anchored position is derived
// from the transform's local x and y. The anchors set the size: an element anchored at (0,0)-(1,1)
// with sizeDelta (0,0) covers its parent exactly — a full-screen area under a screen-space canvas.
//
// A change of the parent's size (the window resized, the canvas scaler's factor changed, a parent's
// anchors or sizeDelta changed) keeps every element at its anchoredPosition: RectLayout moves its local
// position by how far its anchor reference moved. That happens once per size change, in the frame's
// Input step (before the pointer is routed) and again before rendering; in between, nothing writes to
// the transform, so a running tween or shake is never fought. Changing an element's own anchors or
// pivot does not move it (its anchoredPosition changes instead).
//
// The positions of a tree that has never been laid out (a scene just loaded) are taken as laid out for
// the root canvas's reference size: a screen-space canvas whose CanvasScaler scales with the screen
// size is designed at its referenceResolution, so a scene's file holds the local positions of that
// design and loads right at any screen size. Any other canvas is designed at the size it first has.
class RectTransform final : public Component {
 public:
  // Designer fields "anchorMin", "anchorMax", "pivot", "sizeDelta"; the transform position is the
  // local position in the layout at the canvas's reference size (see above).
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

  // The pivot's offset from the anchors' reference point in the parent, canvas units. Measured against
  // the layout the transform currently holds, so it does not jump between a resize and the relayout.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);
  // Anchors at the corners of the parent, no extra size, centred pivot, at the parent's centre.
  void Stretch();

  // The parent's RectTransform, or nullptr at a canvas root or outside a canvas.
  RectTransform* parentRect() const;

 private:
  friend class RectLayout;
  // The size this element's local position and its children's are laid out for: its size at the last
  // relayout, or before the first one what it would be in its root canvas's reference layout.
  Vector2 LayoutSize() const;
  Vector2 LayoutParentSize() const;
  // Where the anchors' reference point sits in the parent's local space for a parent of this size.
  Vector2 AnchorReference(const Vector2& parentSize) const;
  Vector2 AnchorReference(const Vector2& parentPivot, const Vector2& parentSize) const;
  // This element's size in a parent of the given size.
  Vector2 SizeIn(const Vector2& parentSize) const;
  // Moves the element with its anchors from a parent laid out at `was` to one now at `now`, then
  // records `ownSize` as the size its children are laid out for. `parent` may be null (then both are 0).
  void FollowParent(const RectTransform* parent, const Vector2& was, const Vector2& now, const Vector2& ownSize);

  Vector2 layoutSize_{0.0f};
  bool laidOut_ = false;
};

}  // namespace engine
