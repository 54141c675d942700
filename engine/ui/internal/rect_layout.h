#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// Keeps canvas UI at its anchors when rectangles change size (see RectTransform). One per world: every
// canvas joins it when it wakes. It lays out in the Input step, before the pointer is routed (the
// window's size is set between frames), and again in the Render step, before the scene is drawn, for
// sizes changed during the frame (a canvas scaler or a parent's sizeDelta set in Update).
//
// A pass walks the whole tree of each root canvas, inactive objects too, so a menu that is hidden while
// the window changes size is in place when it shows. It allocates nothing unless canvases were added.
class RectLayout final : public WorldSubsystem {
 public:
  explicit RectLayout(World& world);
  ~RectLayout() override;
  RectLayout(const RectLayout&) = delete;
  RectLayout& operator=(const RectLayout&) = delete;

  // Installs the layout hooks on first use; call it before adding hooks that must see a laid-out UI.
  static RectLayout& Of(World& world);

  void Add(Canvas& canvas);
  // Lays out every canvas now: elements whose parent's size changed since the last pass keep their
  // anchoredPosition; nothing else moves.
  void Run();

 private:
  // `parent` is the nearest RectTransform above `g` (null for none), laid out at `parentWas` and now at
  // `parentNow`; sizes are handed down so a pass costs one component lookup per object.
  static void LayOut(GameObject& g, const RectTransform* parent, const Vector2& parentWas, const Vector2& parentNow);
  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  int inputHook_ = -1, renderHook_ = -1;
};

}  // namespace engine
