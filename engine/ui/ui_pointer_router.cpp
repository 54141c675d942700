/*
 * Delivers the frame's presses and releases to the UI object under the pointer. Route hands each
 * event to Press or Release; both call Raycast, which tests the registered widgets and graphics
 * and ranks the hits by one shared key. Press stores the object that captures the pointer, and
 * Release notifies that object and decides whether a click follows. Widgets hear the IUI handlers,
 * graphics the IPointer ones. Handlers may change the scene, so the captured object is checked
 * again after they run.
 */
#include "engine/ui/ui_pointer_router.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_device.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/pointer_dispatch.h"
#include "engine/ui/internal/rect_layout.h"
#include "engine/ui/pointer_event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_handlers.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"

namespace engine {
namespace {

using pointer_dispatch::Execute;
using pointer_dispatch::Handles;

// Ranks a hit, with fields compared from top to bottom. Primary is the panel's depth or the
// canvas's sorting order, secondary the widget's depth (0 for a graphic), and the object settles
// ties by its place in the tree.
struct Key {
  int screen = 0;  // 1 screen space, 0 world space
  int primary = 0;
  int secondary = 0;
  float distance = 0;
  const GameObject* object = nullptr;
};

// Depth-first pre-order position: is `a` drawn after `b`?
bool DrawnAfter(const GameObject& a, const GameObject& b) {
  // Only the 64 levels nearest the root are compared; what lies deeper is left out of the chain.
  static constexpr int kMax = 64;
  std::array<const GameObject*, kMax> pa{}, pb{};
  auto chain = [](const GameObject& g, std::array<const GameObject*, kMax>& out) {
    int n = 0;
    for (const GameObject* p = &g; p; p = p->parent()) ++n;
    const int depth = std::min(n, kMax);
    // Walking up meets the root last, so slots are filled backwards: a chain of three writes 2, 1,
    // 0 and the root lands at 0. Both chains then line up level by level.
    int i = n;
    for (const GameObject* p = &g; p; p = p->parent())
      if (--i < kMax) out[static_cast<size_t>(i)] = p;
    return depth;
  };
  const int na = chain(a, pa), nb = chain(b, pb);
  for (int i = 0; i < std::min(na, nb); ++i) {
    if (pa[i] == pb[i]) continue;
    // At the first level where the chains part, the two objects share a parent or are both roots,
    // so their sibling order decides.
    return pa[i]->transform().GetSiblingIndex() > pb[i]->transform().GetSiblingIndex();
  }
  return na > nb;  // a descendant draws after its ancestor
}

// Screen space beats world space, then the higher primary and secondary win. Distance counts only
// between world space hits, where the nearer one wins. An object compared with itself is not
// above, so the earlier hit stays.
bool Above(const Key& a, const Key& b) {
  if (a.screen != b.screen) return a.screen > b.screen;
  if (a.primary != b.primary) return a.primary > b.primary;
  if (a.secondary != b.secondary) return a.secondary > b.secondary;
  if (!a.screen && a.distance != b.distance) return a.distance < b.distance;
  return DrawnAfter(*a.object, *b.object);
}

// Where a pointer ray meets the z = 0 plane of `toSpace`'s local frame, if inside [lo, hi].
// Screen space rays are orthographic (any side); world space ones only count in front.
bool HitRect(const Matrix4x4& toSpace, const Ray& ray, Vector2 lo, Vector2 hi, bool orthographic, float& t) {
  if (std::fabs(glm::determinant(toSpace)) < 1e-12f) return false;  // scaled to nothing
  const Matrix4x4 inv = glm::inverse(toSpace);
  // The origin is transformed as a point (w = 1) and the direction as a vector (w = 0) without
  // normalizing it, so t still measures along the original ray and hits on differently scaled
  // rectangles can be compared.
  const Vector3 o = Vector3(inv * Vector4(ray.origin, 1.0f));
  const Vector3 d = Vector3(inv * Vector4(ray.direction, 0.0f));
  if (std::fabs(d.z) < 1e-9f) return false;  // seen edge-on
  // A local origin at z = -10 with a direction z of 2 meets the plane at t = 5.
  t = -o.z / d.z;
  if (!orthographic && t < 0) return false;
  const Vector3 p = o + d * t;
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// Runs straight along z, so an unrotated rectangle is hit at the same x and y whatever its depth.
Ray ScreenRay(Vector2 screen) { return {{screen.x, screen.y, 0}, {0, 0, 1}}; }

bool HitWidget(const UIWidget& w, Vector2 screen, float& distance) {
  const UIPanel* panel = w.panel();
  const Matrix4x4 world = w.gameObject().transform().localToWorldMatrix();
  if (!panel || panel->space == UISpace::Screen) {
    // Set here because the fillScreen branch returns without calling HitRect.
    distance = 0;
    if (w.fillScreen)
      return screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(Screen::width()) &&
             screen.y <= static_cast<float>(Screen::height());
    return HitRect(w.ScreenMatrix(), ScreenRay(screen), w.localMin(), w.localMax(), true, distance);
  }
  // The panel's own camera comes first, then the main one; with neither, a world space widget
  // cannot be hit.
  const Camera* cam = panel->camera ? panel->camera.get() : Camera::main();
  if (!cam) return false;
  return HitRect(world, cam->ScreenPointToRay({screen.x, screen.y, 0}), w.localMin(), w.localMax(), false,
                 distance);
}

bool HitGraphic(const Graphic& g, Vector2 screen, float& distance) {
  const Canvas* canvas = g.canvas();
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  // Both the graphic's nearest canvas and the root must be live; the root alone decides the render
  // mode and camera.
  const Canvas* root = canvas->rootCanvas();
  if (!root->isActiveAndEnabled() || !CanvasGroup::BlocksRaycastsFor(g.gameObject())) return false;
  const auto* rt = g.GetComponent<RectTransform>();
  if (!rt) return false;
  const Matrix4x4 world = g.gameObject().transform().localToWorldMatrix();
  if (root->renderMode == Canvas::RenderMode::ScreenSpace) {
    // The root's inverse cancels its own placement in the world, leaving the graphic's place
    // within the canvas for canvasToScreen to map to pixels.
    const Matrix4x4 inCanvas = glm::inverse(root->gameObject().transform().localToWorldMatrix()) * world;
    distance = 0;
    return HitRect(root->canvasToScreen() * inCanvas, ScreenRay(screen), rt->rectMin(), rt->rectMax(), true,
                   distance);
  }
  const Camera* cam = root->worldCamera ? root->worldCamera.get() : Camera::main();
  if (!cam) return false;
  return HitRect(world, cam->ScreenPointToRay({screen.x, screen.y, 0}), rt->rectMin(), rt->rectMax(), false,
                 distance);
}

// The widget toolkit's rule for an object that takes the pointer.
bool TakesPointer(const GameObject& g) {
  // A button that is not enabled rules out the whole object, even if another component on it
  // handles presses.
  if (auto* b = g.GetComponent<UIButton>(); b && !b->isEnabled()) return false;
  for (const auto& c : g.components())
    if ((ComponentAs<IUIPressHandler>(c.get(), c->typeId()) ||
         ComponentAs<IUIClickHandler>(c.get(), c->typeId())) &&
        c->isActiveAndEnabled())
      return true;
  return false;
}

// Returns the nearest object that handles I, starting with `start` itself, or nullptr when the
// chain has none.
template <class I>
GameObject* FindHandlerUp(GameObject* start) {
  for (GameObject* g = start; g; g = g->parent())
    if (Handles<I>(*g)) return g;
  return nullptr;
}

}  // namespace

UIPointerRouter& UIPointerRouter::Of(World& world) {
  PointerDevice::Of(world);  // its latch hook must run before the routing hook
  RectLayout::Of(world);     // and the UI must be laid out for this frame's screen before it is hit
  UIPointerRouter& r = world.Subsystem<UIPointerRouter>();
  // Without this flag a second call would add another hook and each event would be routed twice.
  if (!r.installed_) {
    r.installed_ = true;
    world.AddHook(FramePhase::Input, [&r] { r.Route(); });
  }
  return r;
}

void UIPointerRouter::Remove(UIWidget* w) {
  widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), w), widgets_.end());
}

void UIPointerRouter::Remove(Graphic* g) {
  graphics_.erase(std::remove(graphics_.begin(), graphics_.end(), g), graphics_.end());
}

// A widget counts only if its object takes the pointer, while a graphic with raycastTarget on
// blocks what lies below even without a handler. bestKey is read only once a hit has been stored.
UIPointerRouter::Hit UIPointerRouter::Raycast(Vector2 screen) const {
  Hit best;
  Key bestKey;
  float distance = 0;
  for (UIWidget* w : widgets_) {
    if (!w->isActiveAndEnabled() || !TakesPointer(w->gameObject()) || !HitWidget(*w, screen, distance))
      continue;
    const UIPanel* panel = w->panel();
    // A widget without a panel ranks as screen space at depth 0.
    const Key key{panel && panel->space == UISpace::World ? 0 : 1, panel ? panel->depth() : 0, w->depth(),
                  distance, &w->gameObject()};
    if (!best || Above(key, bestKey)) {
      best = {&w->gameObject(), w, nullptr};
      bestKey = key;
    }
  }
  for (Graphic* g : graphics_) {
    if (!g->isActiveAndEnabled() || !g->raycastTarget || !HitGraphic(*g, screen, distance)) continue;
    const Canvas* canvas = g->canvas();
    // The canvas is not null here, since HitGraphic fails without one.
    const Key key{canvas->isScreenSpace() ? 1 : 0, canvas->sortingOrder, 0, distance, &g->gameObject()};
    if (!best || Above(key, bestKey)) {
      best = {&g->gameObject(), nullptr, g};
      bestKey = key;
    }
  }
  return best;
}

void UIPointerRouter::Route() {
  const auto& events = PointerDevice::Of(World::Current()).frameEvents();
  // Events are handled in order, so a press and release within one frame still make a click.
  for (const PointerEvent& e : events) {
    if (e.kind == PointerEvent::Press)
      Press(e.position);
    else if (e.kind == PointerEvent::Release)
      Release(e.position);
  }
}

void UIPointerRouter::Press(Vector2 p) {
  // Cleared first, so a press that hits nothing leaves no capture and its release notifies nobody.
  pressed_.Reset();
  pressPosition_ = p;
  const Hit hit = Raycast(p);
  if (!hit) return;
  if (hit.widget) {
    // Captured before the handlers run, so the matching release goes to this object even if they
    // move it.
    pressed_.Reset(hit.object);
    pressedIsWidget_ = true;
    Execute<IUIPressHandler>(*hit.object, "UI pointer handler", [](IUIPressHandler& h) { h.OnPress(true); });
    return;
  }
  GameObject* down = FindHandlerUp<IPointerDownHandler>(hit.object);
  // A down handler anywhere up the chain is preferred to a nearer click handler. With a click
  // handler on a child and a down handler on its parent, the parent is captured, and a release
  // over the child finds the child and sends no click.
  GameObject* press = down ? down : FindHandlerUp<IPointerClickHandler>(hit.object);
  pressed_.Reset(press);
  pressedIsWidget_ = false;
  // An object with only a click handler stays captured for the release but hears nothing now.
  if (!down) return;
  const PointerEventData data{p, p, press, hit.object};
  Execute<IPointerDownHandler>(*down, "UI pointer handler",
                               [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UIPointerRouter::Release(Vector2 p) {
  GameObject* pressed = pressed_.get();
  // Dropped before any handler or early return, so each press is released at most once.
  pressed_.Reset();
  if (!pressed || !pressed->activeInHierarchy()) return;
  const Ref<GameObject> keep(pressed);
  // Taken before the release handlers run, so the click is judged by what lay under the pointer
  // when it came up.
  const Hit hit = Raycast(p);
  const Ref<GameObject> under(hit.object);
  if (pressedIsWidget_) {
    Execute<IUIPressHandler>(*pressed, "UI pointer handler", [](IUIPressHandler& h) { h.OnPress(false); });
    // The release handlers may have destroyed, hidden or disabled the object, so a click needs it
    // present, active and still taking the pointer.
    if (!keep || under.get() != keep.get() || !keep->activeInHierarchy() || !TakesPointer(*keep)) return;
    Execute<IUIClickHandler>(*keep, "UI pointer handler", [](IUIClickHandler& h) { h.OnClick(); });
    return;
  }
  const PointerEventData data{p, pressPosition_, pressed, hit.object};
  // A widget on top leaves this null and so prevents the click.
  GameObject* click = hit.graphic ? FindHandlerUp<IPointerClickHandler>(hit.object) : nullptr;
  const Ref<GameObject> clickRef(click);
  Execute<IPointerUpHandler>(*pressed, "UI pointer handler",
                             [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The click handler found from the release must be the captured object. Pressing a button's icon
  // and releasing over its caption still clicks, as both lead up to the same button.
  if (!keep || clickRef.get() != keep.get() || !keep->activeInHierarchy()) return;
  Execute<IPointerClickHandler>(*keep, "UI pointer handler",
                                [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
