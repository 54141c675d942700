#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/tween/tween.h"
#include "game/world/camera/camera_controller.h"

namespace frostpick {

// A trigger volume that takes the main camera over while the avatar (a collider on the layer "Player")
// is inside: it parks the scene's CameraController, glides the camera to `pos` over `duration` seconds
// of game time (in-out-sine), keeps it looking at the controller's target every physics step, and hands
// the camera back to the controller when the avatar leaves or this component is disabled. A glide still
// running then goes on to its end.
//
// The avatar counts as inside from the first of its colliders that enters until the last one leaves,
// so a body with several colliders parks once and glides once.
class CameraPositionTrigger : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<CameraPositionTrigger>& f);

  // Designer settings.
  engine::Vector3 pos{0.0f};  // where the camera goes
  float duration = 1.0f;      // seconds of the glide
  bool offset = true;         // `pos` is relative to the camera's position at entry, not absolute

  // The main camera's transform (nullptr without one).
  static engine::Transform* Camera();
  // The scene's CameraController, enabled or not (nullptr without one).
  CameraController* Controller();

  // Switches the scene's CameraController back on.
  void EnableController();
  // The same, for the scene to bind.
  void ReturnToInitialDelayed() { EnableController(); }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

 private:
  void Park();

  engine::Ref<CameraController> controller_;  // found again only once it is gone
  engine::Tween glide_;
  int playerCollidersInside_ = 0;
};

}  // namespace frostpick
