#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/render/camera.h"

namespace frostpick {

// A lighter follower: every frame the camera covers a fixed share of the remaining way to
// target + offset (and, optionally, its look point a share of the way to target + lookAtOffset). The
// approach is per frame, so it is faster at higher frame rates. Units: world units.
class SimpleCameraController : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<SimpleCameraController>& f);

  struct CameraParams {
    engine::Vector3 position;
    engine::Vector3 lookPoint;
  };

  // Designer settings.
  engine::Ref<engine::Camera> camera;                // driven camera; none: the main camera
  engine::Ref<engine::Transform> target;             // followed
  engine::Vector3 lookAtOffset{0.0f};                // look point relative to the target
  engine::Vector3 offset{10.0f, 10.0f, -10.0f};      // camera position relative to the target
  bool setInstantAtStart = true;                     // jump to the pose when starting
  float lerpAmount = 0.1f;                           // share of the remaining way per frame, used in [0, 1]
  bool lerpLookPoint = false;                        // smooth the look point too
  float lerpLookPointAmount = 0.1f;                  // its share per frame, used in [0, 1]
  engine::Vector3 curLookPoint{0.0f, 0.0f, 1.0f};    // the look point in use

  // `camera`, else the main camera; nullptr when there is neither.
  engine::Camera* ActiveCamera() const;

  // Without a target: ((0, 0, 0), (0, 0, 1)); else (target + offset, target + lookAtOffset).
  CameraParams GetCameraParams() const;
  // Puts the camera at the pose at once and looks at the look point.
  void SetCameraPosition();
  // One smoothing step (run every frame).
  void LerpToCameraPosition();

  void Start() override;
  void Update() override;
};

}  // namespace frostpick
