/*
 * Computes a rectangle's size and position from its anchors and its parent. Two sizes are in play:
 * size() works out the current one by walking up the parents, while LayoutSize() gives the one
 * that local positions are laid out for. Anchored positions are measured against the second, and
 * FollowParent shifts the element for its parent's new size before recording its own.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::Reflect(Fields<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {

// A root canvas in screen space: its size is the screen's, not its own fields'.
const Canvas* ScreenRootCanvas(const RectTransform& rt) {
  auto* c = rt.GetComponent<Canvas>();
  return c && c->rootCanvas() == c && c->renderMode == Canvas::RenderMode::ScreenSpace ? c : nullptr;
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
  // A root canvas starts its own layout, so a RectTransform above it has no influence on its size
  // or position.
  if (auto* c = GetComponent<Canvas>(); c && c->rootCanvas() == c) return nullptr;
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::SizeIn(const Vector2& parentSize) const {
  // With anchors 0 to 1 in a parent 200 wide, a sizeDelta of -50 gives 150, and -300 gives 0
  // rather than a negative width.
  return glm::max((anchorMax - anchorMin) * parentSize + sizeDelta, Vector2(0.0f));
}

Vector2 RectTransform::size() const {
  if (const Canvas* c = ScreenRootCanvas(*this)) return c->size();
  const RectTransform* parent = parentRect();
  return SizeIn(parent ? parent->size() : Vector2(0.0f));
}

Vector2 RectTransform::LayoutSize() const {
  if (laidOut_) return layoutSize_;
  if (const Canvas* c = ScreenRootCanvas(*this)) return c->referenceSize();
  return SizeIn(LayoutParentSize());
}

Vector2 RectTransform::LayoutParentSize() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->LayoutSize() : Vector2(0.0f);
}

Vector2 RectTransform::AnchorReference(const Vector2& parentPivot, const Vector2& parentSize) const {
  const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return (anchor - parentPivot) * parentSize;  // the parent's rectMin plus the anchor's share of it
}

Vector2 RectTransform::AnchorReference(const Vector2& parentSize) const {
  const RectTransform* parent = parentRect();
  return parent ? AnchorReference(parent->pivot, parentSize) : Vector2(0.0f);
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = gameObject().transform().localPosition();
  return Vector2(p.x, p.y) - AnchorReference(LayoutParentSize());
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  Transform& t = gameObject().transform();
  const Vector2 at = AnchorReference(LayoutParentSize()) + p;
  t.SetLocalPosition({at.x, at.y, t.localPosition().z});
}

void RectTransform::FollowParent(const RectTransform* parent, const Vector2& was, const Vector2& now,
                                 const Vector2& ownSize) {
  // A size past the float range (a near-zero canvas scale) is no layout to follow: moving by it would
  // leave NaN positions behind for good, so the element waits for the next sensible size.
  if (!std::isfinite(now.x) || !std::isfinite(now.y) || !std::isfinite(ownSize.x) || !std::isfinite(ownSize.y))
    return;
  // For an element anchored at the right edge of a parent with pivot 0.5, growth from 800 to 1000
  // moves the reference from 400 to 500, so x shifts by 100 and any offset a tween has added is
  // kept.
  if (parent && was != now) {
    Transform& t = gameObject().transform();
    const Vector2 shift = AnchorReference(parent->pivot, now) - AnchorReference(parent->pivot, was);
    t.SetLocalPosition(t.localPosition() + Vector3(shift, 0.0f));
  }
  layoutSize_ = ownSize;
  laidOut_ = true;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  // Must come last, because the conversion to a local position reads the anchors and pivot set
  // above.
  SetAnchoredPosition({0, 0});
}

}  // namespace engine
