#include "engine/ui/rect_transform.h"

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
ENGINE_COMPONENT(RectTransform, Component)

RectTransform* RectTransform::parentRect() const {
  if (auto* c = GetComponent<Canvas>(); c && c->rootCanvas() == c) return nullptr;
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
  if (auto* c = GetComponent<Canvas>(); c && c->rootCanvas() == c && c->renderMode == Canvas::RenderMode::ScreenSpace)
    return c->size();
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent ? parent->size() : Vector2(0.0f);
  return glm::max((anchorMax - anchorMin) * parentSize + sizeDelta, Vector2(0.0f));
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return Vector2(0.0f);
  const Vector2 parentSize = parent->size();
  const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return parent->rectMin() + anchor * parentSize;
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = gameObject().transform().localPosition();
  return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  Transform& t = gameObject().transform();
  const Vector2 at = AnchorReference() + p;
  t.SetLocalPosition({at.x, at.y, t.localPosition().z});
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

}  // namespace engine
