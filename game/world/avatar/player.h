#pragma once
#include "engine/core/event.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace frostpick {

class InputController;

// The avatar: a physics body moved (not pushed) in every physics step by the drag input, turning to
// face where it goes, with an animation controller that has a bool parameter "Running" and a second
// layer (index 1) that plays the pickaxe swing. The swing's clip event "OnPickaxeHitAnimationEvent"
// reports each strike.
//
// Needs a Rigidbody on its object and an Animator on its object or a child. Inert until Init.
class Player : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<Player>& f);

  // Id of the tween that fades the swing layer; restarting the fade kills the running one.
  static constexpr const char* kLayerWeightTweenId = "PlayerLayerWeightTween";
  static constexpr int kSwingLayer = 1;
  static constexpr float kLayerFadeSeconds = 0.3f;

  // World units per second at full deflection. Default 1.
  float moveSpeed = 1;
  // Fired on each pickaxe strike while the swing layer's weight is above 0. Listeners from code only.
  engine::Event<> OnPickaxeHit;

  Player();

  // Wires the avatar once (later calls do nothing): keeps `inputController`, finds the animator on the
  // avatar or its children and starts fading the swing out. A null controller is logged and reads as
  // no input.
  void Init(frostpick::InputController* inputController);
  bool Inited() const { return inited_; }
  frostpick::InputController* InputController() const { return inputController_.get(); }
  engine::Animator* Animator() const { return animator_.get(); }

  // True while the swing layer's weight is above 0.
  bool IsMining() const;
  // Fade the swing layer to 1 / to 0 over 0.3 s from where it stands (the tween library's default ease).
  // Meant to be called every frame: each call restarts the fade.
  void StartMiningAnimation();
  void StopMiningAnimation();
  // The swing clip's strike: fires OnPickaxeHit while mining (also while the swing fades out).
  void OnPickaxeHitAnimationEvent();

  // Reads the input direction (screen right → world +x, screen up → world +z) and moves the body by
  // it × moveSpeed × the step length; faces it when not zero (otherwise keeps facing); sets "Running".
  // The direction is the one InputController wrote in the last Update, so the fixed steps of a frame
  // (which run before Update) use the previous frame's drag.
  void FixedUpdate() override;

 private:
  void FadeSwingLayer(float to);

  engine::Ref<engine::Animator> animator_;
  engine::Ref<frostpick::InputController> inputController_;
  engine::Ref<engine::Rigidbody> body_;
  bool inited_ = false;
};

// Registers the component that passes the animator's clip events up to the avatar when the animator
// sits on a child (RegisterWorldComponents() calls it).
void RegisterPlayerAnimationEventRelay();

}  // namespace frostpick
