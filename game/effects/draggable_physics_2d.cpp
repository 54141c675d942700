#include "game/effects/draggable_physics_2d.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/render/camera.h"

namespace frostpick::Helpers {

void DraggablePhysics2D::Reflect(engine::Fields<DraggablePhysics2D>& f) {
  f.Hidden("spring", &DraggablePhysics2D::spring);
}

void DraggablePhysics2D::Awake() {
  // The object's spring to the world (no connected body), else its first spring: a body may carry other
  // springs (a blob's centre does) that must keep their job.
  for (auto* j : GetComponents<engine::SpringJoint2D>())
    if (!j->connectedBody()) {
      spring.Reset(j);
      break;
    }
  if (!spring) spring.Reset(GetComponent<engine::SpringJoint2D>());
  if (!spring) return;
  const engine::Vector3 p = transform().position();
  spring->SetConnectedAnchor({p.x, p.y});
  // A spring left to size itself would keep whatever distance the body has from the anchor when it is
  // pressed; a drag should pull the body right under the pointer.
  if (spring->autoConfigureDistance()) spring->SetDistance(0);
  spring->SetEnabled(false);
}

engine::Vector2 DraggablePhysics2D::PointerToWorld(engine::Vector2 screen) const {
  const engine::Vector3 here = transform().position();
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return {here.x, here.y};
  const engine::Transform& ct = cam->transform();
  const engine::Vector3 forward = ct.rotation() * engine::Vector3(0, 0, 1);
  const float depth = glm::dot(here - ct.position(), forward);
  const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
  return {w.x, w.y};
}

void DraggablePhysics2D::OnPointerDown(const engine::PointerEventData& data) {
  if (!spring) return;
  // Anchored where the press is, so the body is not yanked back to where the last drag ended.
  spring->SetConnectedAnchor(PointerToWorld(data.position));
  spring->SetEnabled(true);
}

void DraggablePhysics2D::OnDrag(const engine::PointerEventData& data) {
  if (!spring || !spring->enabled()) return;
  spring->SetConnectedAnchor(PointerToWorld(data.position));
}

void DraggablePhysics2D::OnPointerUp(const engine::PointerEventData&) {
  if (spring) spring->SetEnabled(false);
}

}  // namespace frostpick::Helpers
