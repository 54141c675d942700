/*
 * Moves the main camera with three independent springs toward a rest position derived from the
 * target, then aims it. Start and OnEnable load the camera's position into the springs; from then
 * on the stored position rules, and each step overwrites what others did to the camera's position
 * in between.
 */
#include "game/world/camera/camera_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/core/maths.h"

namespace frostpick {

void CameraController::Reflect(engine::Fields<CameraController>& f) {
  f.Field("target", &CameraController::target)
      .Field("offset", &CameraController::offset)
      .Field("dampingRatio", &CameraController::dampingRatio)
      .Field("angularFrequency", &CameraController::angularFrequency)
      .Hidden("vx", &CameraController::vx)
      .Hidden("vy", &CameraController::vy)
      .Hidden("vz", &CameraController::vz)
      .Hidden("px", &CameraController::px)
      .Hidden("py", &CameraController::py)
      .Hidden("pz", &CameraController::pz);
}

// Looked up anew on each call, so a replaced main camera is picked up at the next step.
engine::Transform* CameraController::Cam() {
  engine::Camera* main = engine::Camera::main();
  return main ? &main->transform() : nullptr;
}

void CameraController::Start() {
  if (engine::Camera* main = engine::Camera::main()) main->depthTextureMode |= engine::kDepthTextureDepth;
  engine::Transform* camera = Cam();
  const engine::Transform* followed = target.get();
  if (!camera || !followed) return;
  const engine::Vector3 p = RestPosition();
  camera->SetPosition(p);
  px = p.x, py = p.y, pz = p.z;
}

// With no lean, offset (0, 10, -5) and zoom 1.5 put the camera 15 above the target and 7.5 back
// along z.
engine::Vector3 CameraController::RestPosition() const {
  const engine::Transform* followed = target.get();
  return (followed ? followed->position() : engine::Vector3(0.0f)) + lean + offset * zoom;
}

// Kicks add up until the springs absorb them; enabling the component clears them.
void CameraController::Nudge(const engine::Vector3& velocity) {
  vx += velocity.x;
  vy += velocity.y;
  vz += velocity.z;
}

void CameraController::OnEnable() {
  vx = vy = vz = 0;
  if (const engine::Transform* camera = Cam()) {
    const engine::Vector3 p = camera->position();
    px = p.x, py = p.y, pz = p.z;
  }
}

void CameraController::FixedUpdate() {
  engine::Transform* camera = Cam();
  const engine::Transform* followed = target.get();
  if (!camera || !followed) return;
  const float h = engine::Time::fixedDeltaTime();
  const auto omega = static_cast<float>(angularFrequency);
  const engine::Vector3 goal = RestPosition();
  Maths::NumericSpring(px, vx, goal.x, dampingRatio, omega, h);
  Maths::NumericSpring(py, vy, goal.y, dampingRatio, omega, h);
  Maths::NumericSpring(pz, vz, goal.z, dampingRatio, omega, h);
  camera->SetPosition(engine::Vector3(px, py, pz));
  // Done after the move, because the view direction depends on the new position.
  camera->LookAt(followed->position() + lean);
}

}  // namespace frostpick
