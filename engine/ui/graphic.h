#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

class Canvas;

// Base of the visible canvas elements (Image, TextMeshLabel). A graphic with raycastTarget on is what
// the pointer hits: the topmost one under the pointer takes the press whatever its alpha, and the event
// goes to the nearest handler on its object or above it. Adds a RectTransform to its object when it
// wakes without one.
class Graphic : public Behaviour {
 public:
  static void Reflect(Fields<Graphic>& f);  // "color", "raycastTarget"

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // The nearest canvas on this object or above it; nullptr: the graphic is neither drawn nor hit.
  Canvas* canvas() const;
  // color.a times the canvas groups' alpha.
  float finalAlpha() const;

  // Graphics on active objects that are enabled, in the order they became so (this world). Transient.
  static const std::vector<Graphic*>& All();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
