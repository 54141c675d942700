/*
 * Delivers the frame's pointer events to scene objects with colliders. A press casts a ray from
 * the main camera, climbs from the nearest hit to the first object with a live pointer handler,
 * and remembers that object in pressed_. Later moves and the release go to it wherever the pointer
 * is, until the release or the next press clears it. Of ties the router to its world and installs
 * the hook that drives all this.
 */
#include "engine/ui/scene_pointer_router.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/internal/pointer_dispatch.h"
#include "engine/ui/pointer_event_handlers.h"
#include "engine/ui/ui_pointer_router.h"

namespace engine {
namespace {

using pointer_dispatch::Execute;
using pointer_dispatch::Handles;

bool HandlesAny(const GameObject& g) {
  return Handles<IPointerDownHandler>(g) || Handles<IDragHandler>(g) || Handles<IPointerUpHandler>(g) ||
         Handles<IPointerClickHandler>(g);
}

GameObject* FindReceiverUp(GameObject* start) {
  for (GameObject* g = start; g; g = g->parent())
    if (HandlesAny(*g)) return g;
  return nullptr;
}

// Slab test: the distance at which the ray enters the box, if it does (0 when it starts inside).
bool RayEntersBox(const Ray& ray, const Bounds& box, float& t) {
  float lo = 0, hi = std::numeric_limits<float>::max();
  const Vector3 mn = box.min(), mx = box.max();
  for (int a = 0; a < 3; ++a) {
    const float o = ray.origin[a], d = ray.direction[a];
    // A ray parallel to this pair of faces would divide by almost zero; it can hit only if its
    // origin already lies between them.
    if (std::fabs(d) < 1e-12f) {
      if (o < mn[a] || o > mx[a]) return false;
      continue;
    }
    float t0 = (mn[a] - o) / d, t1 = (mx[a] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    // The ray is inside the box where its three intervals overlap: entering at 2, 5 and 1 and
    // leaving at 9, 8 and 6 gives lo 5 and hi 6, a hit at 5.
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  t = lo;
  return true;
}

}  // namespace

ScenePointerRouter& ScenePointerRouter::Of(World& world) {
  PointerDevice::Of(world);  // its latch hook must run before the routing hook
  ScenePointerRouter& r = world.Subsystem<ScenePointerRouter>();
  // Without the flag each call would add another hook, and events would be routed more than once.
  if (!r.installed_) {
    r.installed_ = true;
    r.world_ = &world;
    world.AddHook(FramePhase::Input, [&r] { r.Route(); });
  }
  return r;
}

ScenePointerRouter::Hit ScenePointerRouter::Raycast(Vector2 screen) {
  Hit best;
  const Camera* cam = Camera::main();
  if (!cam || !world_) return best;
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  colliders2d_.clear();
  colliders3d_.clear();
  world_->scenes().ForEachLoadedScene([&](Scene& s) {
    for (const auto& root : s.roots()) {
      root->AppendComponentsInChildren(colliders2d_);
      root->AppendComponentsInChildren(colliders3d_);
    }
  });
  float bestT = std::numeric_limits<float>::max();
  for (Collider2D* c : colliders2d_) {
    if (!c->isActiveAndEnabled() || std::fabs(ray.direction.z) < 1e-9f) continue;
    // A 2D collider is tested where the ray crosses the plane of its z; t compares directly with
    // the 3D distances below because both use the same ray.
    const float t = (c->transform().position().z - ray.origin.z) / ray.direction.z;
    if (t < 0 || t >= bestT) continue;
    const Vector3 p = ray.GetPoint(t);
    if (!c->OverlapPoint({p.x, p.y})) continue;
    bestT = t;
    best = {&c->gameObject(), t};
  }
  for (Collider* c : colliders3d_) {
    // 3D colliders count by their bounds, not their exact shape. On a tie the earlier find stays,
    // so a 2D collider wins over a 3D one.
    float t = 0;
    if (!c->isActiveAndEnabled() || c->bounds().extents == Vector3(0.0f) ||
        !RayEntersBox(ray, c->bounds(), t) || t >= bestT)
      continue;
    bestT = t;
    best = {&c->gameObject(), t};
  }
  colliders2d_.clear();
  colliders3d_.clear();
  return best;
}

void ScenePointerRouter::Route() {
  const auto& events = PointerDevice::Of(*world_).frameEvents();
  for (const PointerEvent& e : events) {
    if (e.kind == PointerEvent::Press)
      Press(e.position);
    else if (e.kind == PointerEvent::Move)
      Drag(e.position);
    else
      Release(e.position);
  }
}

void ScenePointerRouter::Press(Vector2 p) {
  // Cleared first, so that a press taken by the UI or landing on nothing leaves later moves and
  // the release without a receiver.
  pressed_.Reset();
  pressPosition_ = p;
  if (auto* ui = world_->FindSubsystem<UIPointerRouter>(); ui && ui->Raycast(p)) return;  // the UI is on top
  const Hit hit = Raycast(p);
  GameObject* receiver = FindReceiverUp(hit.object);
  if (!receiver) return;
  pressed_.Reset(receiver);
  const PointerEventData data{p, p, receiver, hit.object};
  Execute<IPointerDownHandler>(*receiver, "scene pointer handler",
                               [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void ScenePointerRouter::Drag(Vector2 p) {
  GameObject* pressed = pressed_.get();
  if (!pressed || !pressed->activeInHierarchy()) return;
  const PointerEventData data{p, pressPosition_, pressed, nullptr};
  Execute<IDragHandler>(*pressed, "scene pointer handler", [&](IDragHandler& h) { h.OnDrag(data); });
}

void ScenePointerRouter::Release(Vector2 p) {
  GameObject* pressed = pressed_.get();
  pressed_.Reset();
  if (!pressed || !pressed->activeInHierarchy()) return;
  const Ref<GameObject> keep(pressed);
  const Hit hit = Raycast(p);
  // Pressing one child collider and releasing on another still counts as a click if the search
  // upward ends at the same receiver.
  const bool over = FindReceiverUp(hit.object) == pressed;
  const PointerEventData data{p, pressPosition_, pressed, hit.object};
  Execute<IPointerUpHandler>(*pressed, "scene pointer handler",
                             [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The up handler may have destroyed or deactivated the object, so both are checked again before
  // the click.
  if (!keep || !over || !keep->activeInHierarchy()) return;
  Execute<IPointerClickHandler>(*keep, "scene pointer handler",
                                [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
