/*
 * A count of player colliders inside the volume decides who steers the camera. When it leaves 0,
 * the CameraController is switched off and a tween starts moving the camera; while colliders stay,
 * physics callbacks only turn it toward the controller's target. When the count returns to 0, or
 * on disable, the controller is switched on again.
 */
#include "game/world/camera/camera_position_trigger.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/ease.h"
#include "game/core/trigger_tools.h"

namespace frostpick {

namespace {

bool IsPlayer(const engine::Collider& other) {
  return TriggerTools::IsColliderOnLayer(other, {TriggerTools::kPlayerLayer});
}

}  // namespace

void CameraPositionTrigger::Reflect(engine::Fields<CameraPositionTrigger>& f) {
  f.Field("pos", &CameraPositionTrigger::pos)
      .Field("duration", &CameraPositionTrigger::duration)
      .Field("offset", &CameraPositionTrigger::offset);
}

engine::Transform* CameraPositionTrigger::Camera() { return CameraController::Cam(); }

CameraController* CameraPositionTrigger::Controller() {
  if (!controller_) controller_.Reset(engine::FindObjectOfType<CameraController>());
  return controller_.get();
}

void CameraPositionTrigger::EnableController() {
  if (CameraController* c = Controller()) c->SetEnabled(true);
}

void CameraPositionTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  // The old count is tested: with two colliders the entries read 0 and then 1, so only the first
  // parks.
  if (playerCollidersInside_++ == 0) Park();
}

void CameraPositionTrigger::Park() {
  if (CameraController* c = Controller()) c->SetEnabled(false);
  engine::Transform* cam = Camera();
  if (!cam) return;
  // The camera's position is read once, before the tween moves it: pos (0, 5, 0) with the camera
  // at (10, 8, -3) gives (10, 13, -3).
  const engine::Vector3 destination = offset ? pos + cam->position() : pos;
  // A glide left from an earlier visit would otherwise pull the same transform toward its own
  // destination.
  glide_.Kill();
  glide_ = engine::Tween::Move(*cam, destination, duration, false).SetEase(engine::Ease::InOutSine);
}

void CameraPositionTrigger::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  engine::Transform* cam = Camera();
  CameraController* c = Controller();
  if (!cam || !c) return;
  if (const engine::Transform* followed = c->target.get()) cam->LookAt(*followed);
}

void CameraPositionTrigger::OnTriggerExit(engine::Collider& other) {
  // Exits arriving after OnDisable has zeroed the count must not take it to -1, or the next entry
  // would not park.
  if (!IsPlayer(other) || playerCollidersInside_ == 0) return;
  if (--playerCollidersInside_ == 0) EnableController();
}

void CameraPositionTrigger::OnDisable() {
  playerCollidersInside_ = 0;
  EnableController();
}

}  // namespace frostpick
