#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"

namespace frostpick {

// Drives the main camera after `target` (the avatar) from a fixed `offset`: one damped spring per axis
// (Maths::NumericSpring), advanced every physics step over the step's length, then the camera looks at
// the target. While disabled (a CameraPositionTrigger parked it) it leaves the camera alone; each time it
// is enabled the springs restart at rest from wherever the camera stands, so resuming never jumps.
//
// Without a target or without a main camera a step does nothing. Units: world units and seconds.
class CameraController : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<CameraController>& f);

  // Designer settings.
  engine::Ref<engine::Transform> target;  // followed and looked at
  engine::Vector3 offset{0.0f};           // camera position relative to the target
  float dampingRatio = 0.1f;              // ζ; below 1 the camera overshoots and swings in
  int32_t angularFrequency = 5;           // ω, radians per second

  // Spring state per axis: velocity (units/s) and position (the camera position written).
  float vx = 0, vy = 0, vz = 0;
  float px = 0, py = 0, pz = 0;

  // Set by PlayAreaFraming for the screen's shape (not designer fields, not saved): the offset is used
  // times `zoom`, and the followed and looked-at point is the target moved by `lean`.
  float zoom = 1;
  engine::Vector3 lean{0.0f};
  // Where the springs settle: target + lean + offset × zoom (nullopt without a target).
  engine::Vector3 RestPosition() const;
  // A kick to the springs' velocity (units/s): the camera jolts and swings back, e.g. on a completion.
  void Nudge(const engine::Vector3& velocity);

  // The main camera's transform, or nullptr when the scene has none.
  static engine::Transform* Cam();

  // Turns the camera's depth texture on and puts it at target + offset.
  void Start() override;
  // Springs at rest at the camera's current position.
  void OnEnable() override;
  void FixedUpdate() override;
};

}  // namespace frostpick
