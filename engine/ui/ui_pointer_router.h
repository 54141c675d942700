#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class GameObject;
class Graphic;
class UIWidget;

// Sends the primary pointer's presses and releases to the widget toolkit and the canvas UI, in the
// world's Input phase right after the pointer is latched, one event at a time in arrival order (a tap
// that goes down and up between two frames still presses, releases and clicks). The state machine is
// documented as a table in engine/ui/README.md.
//
// What the pointer hits is the topmost candidate under it:
// - widget toolkit: a live UIWidget whose object takes the pointer (a press or click handler on it, and
//   no UIButton that is not enabled) — other widgets let the pointer through;
// - canvas UI: a live Graphic with raycastTarget under a live canvas and canvas groups that block
//   raycasts — it takes the pointer even without a handler (the press is then lost).
// Topmost: screen space over world space; then the higher panel depth or canvas sortingOrder; then the
// higher widget depth; then (world space) the nearer; then the one later in the hierarchy.
class UIPointerRouter final : public WorldSubsystem {
 public:
  static UIPointerRouter& Of(World& world);
  static UIPointerRouter& Current() { return Of(World::Current()); }

  struct Hit {
    GameObject* object = nullptr;  // the widget's or the graphic's object
    UIWidget* widget = nullptr;
    Graphic* graphic = nullptr;
    explicit operator bool() const { return object != nullptr; }
  };
  // What a press at this screen point (pixels, bottom-left origin) would land on. Transient.
  Hit Raycast(Vector2 screen) const;
  // The object holding the current press (the widget's object, or the canvas handler's), or nullptr.
  GameObject* pressedObject() const { return pressed_.get(); }

  // Registries kept by the components' OnEnable/OnDisable. Transient views.
  void Add(UIWidget* w) { widgets_.push_back(w); }
  void Remove(UIWidget* w);
  void Add(Graphic* g) { graphics_.push_back(g); }
  void Remove(Graphic* g);
  const std::vector<UIWidget*>& widgets() const { return widgets_; }
  const std::vector<Graphic*>& graphics() const { return graphics_; }

  // The Input-phase step; tests do not need it.
  void Route();

 private:
  void Press(Vector2 p);
  void Release(Vector2 p);

  std::vector<UIWidget*> widgets_;
  std::vector<Graphic*> graphics_;
  Ref<GameObject> pressed_;
  bool pressedIsWidget_ = false;
  Vector2 pressPosition_{0.0f};
  bool installed_ = false;
};

}  // namespace engine
