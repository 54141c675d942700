/*
 * Moves a camera after a target by computing one desired pose and approaching it each frame.
 * GetCameraParams derives that pose from the target's current position; SetCameraPosition applies
 * it whole, while LerpToCameraPosition applies a share of it. Both record the look point in
 * curLookPoint, which is the state the smoothed look carries from frame to frame.
 */
#include "game/world/camera/simple_camera_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace frostpick {

void SimpleCameraController::Reflect(engine::Fields<SimpleCameraController>& f) {
  f.Field("camera", &SimpleCameraController::camera)
      .Field("target", &SimpleCameraController::target)
      .Field("lookAtOffset", &SimpleCameraController::lookAtOffset)
      .Field("offset", &SimpleCameraController::offset)
      .Field("setInstantAtStart", &SimpleCameraController::setInstantAtStart)
      .Field("lerpAmount", &SimpleCameraController::lerpAmount)
      .Field("lerpLookPoint", &SimpleCameraController::lerpLookPoint)
      .Field("lerpLookPointAmount", &SimpleCameraController::lerpLookPointAmount)
      .Hidden("curLookPoint", &SimpleCameraController::curLookPoint);
}

engine::Camera* SimpleCameraController::ActiveCamera() const {
  if (engine::Camera* c = camera.get()) return c;
  return engine::Camera::main();
}

SimpleCameraController::CameraParams SimpleCameraController::GetCameraParams() const {
  const engine::Transform* followed = target.get();
  // With no target the pose is still valid: the camera heads for the world origin, and its look
  // point lies one unit along +z.
  if (!followed) return {engine::Vector3(0.0f), engine::Vector3(0.0f, 0.0f, 1.0f)};
  const engine::Vector3 at = followed->position();
  return {at + offset, at + lookAtOffset};
}

void SimpleCameraController::SetCameraPosition() {
  engine::Camera* cam = ActiveCamera();
  if (!cam) return;
  const CameraParams params = GetCameraParams();
  cam->transform().SetPosition(params.position);
  cam->transform().LookAt(params.lookPoint);
  // Seeds the smoothed look, so the next step starts from this point and not from a stale one.
  curLookPoint = params.lookPoint;
}

void SimpleCameraController::LerpToCameraPosition() {
  engine::Camera* cam = ActiveCamera();
  if (!cam) return;
  engine::Transform& t = cam->transform();
  const CameraParams params = GetCameraParams();
  // NaN shares count as 0 (std::clamp would pass them through and poison the camera's position).
  const auto share = [](float amount) { return amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; };
  const engine::Vector3 from = t.position();
  // With 10 units to go and a share of 0.1, this frame covers 1 unit and the next 0.9; a share of
  // 1 arrives at once and 0 holds the camera still.
  t.SetPosition(from + (params.position - from) * share(lerpAmount));
  if (lerpLookPoint) {
    curLookPoint += (params.lookPoint - curLookPoint) * share(lerpLookPointAmount);
    // Turning comes after the move, because the direction to the look point depends on where the
    // camera now stands.
    t.LookAt(curLookPoint);
  } else {
    t.LookAt(params.lookPoint);
    // Kept current even when unsmoothed, so turning lerpLookPoint on mid-game continues from the
    // present view.
    curLookPoint = params.lookPoint;
  }
}

void SimpleCameraController::Start() {
  // Without the jump, the first Update eases from wherever the scene placed the camera.
  if (setInstantAtStart) SetCameraPosition();
}

void SimpleCameraController::Update() { LerpToCameraPosition(); }

}  // namespace frostpick
