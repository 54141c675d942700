#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick::GameStateManagement::Transitions {

// An animation of its own object, started by a TransitionResponse: StartAnimation prepares the object
// and arms the transition; after `delay` seconds of game time (counted by its per-frame steps, so a
// time scale of 0 holds it) it launches its animation once. A negative delay never launches.
//
// States: idle (not playing) · armed (playing, timer >= 0) · launched (playing, timer < 0).
// StartAnimation arms from any state (re-preparing the object; a tween still running from an earlier
// launch goes on); StopAnimation goes back to idle from any state.
class Transition : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<Transition>& f);

  float duration = 0.4f;  // seconds
  float delay = 0;        // seconds of game time between StartAnimation and the launch
  bool prepareOnStart = false;

  // `duration` as played: times the scale the player's settings give (reduced motion shortens them).
  float Duration() const { return duration * DurationScale(); }
  // The running world's scale (1 until set, and without a world).
  static float DurationScale();
  // Clamped to 0..1: a setting may shorten the UI's transitions, never stretch them. For the running
  // world only.
  static void SetDurationScale(float scale);

  bool Playing() const { return playing_; }
  void StartAnimation();
  virtual void StopAnimation();
  // Puts the object into the transition's initial condition.
  virtual void PrepareAnimation() {}

  void Start() override;
  void Update() override;

 protected:
  // Launches the animation.
  virtual void Animate() {}

 private:
  bool playing_ = false;
  float timer_ = 0;  // remaining delay; negative once launched
};

}  // namespace frostpick::GameStateManagement::Transitions
