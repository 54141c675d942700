/*
 * Ties a canvas element's enabled state to the pointer router's list: enabling adds it, disabling
 * removes it, and All() returns that same list, so its contents change as graphics are switched on
 * or off.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer_router.h"

namespace engine {

void Graphic::Reflect(Fields<Graphic>& f) {
  f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float Graphic::finalAlpha() const { return color.a * CanvasGroup::AlphaFor(gameObject()); }

const std::vector<Graphic*>& Graphic::All() { return UIPointerRouter::Current().graphics(); }

// The lookup comes first so that a RectTransform already on the object keeps its anchors and size.
void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() { UIPointerRouter::Current().Add(this); }
void Graphic::OnDisable() { UIPointerRouter::Current().Remove(this); }

}  // namespace engine
