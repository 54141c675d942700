#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick {

// Rolls the avatar's model into its turns, like a runner banking round a bend: the tighter the turn,
// the deeper the lean, eased in and out, and upright whenever the avatar stands. It sits on an object
// of its own between the avatar's body (its parent, whose heading and position it watches) and the
// animated model, so the walk cycle plays unchanged on top of it. Writes only its own local rotation.
class AvatarLean : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<AvatarLean>& f);

  // Degrees of roll per degree a second of turning (0.05: a quarter turn in a second leans 4.5°).
  float rollPerTurnRate = 0.05f;
  // The deepest lean, degrees.
  float maxRollDegrees = 12.0f;
  // Seconds the lean takes to go most of the way (63 %) to where the turn asks.
  float easeSeconds = 0.12f;
  // Below this ground speed (metres a second) the avatar stands and leans not at all.
  float movingSpeed = 0.3f;

  void Start() override;
  void LateUpdate() override;

  // The current roll, degrees; positive leans toward the avatar's right.
  float RollDegrees() const { return roll_; }

 private:
  void Sample();

  // The body moves on physics steps, not on every frame: turn and speed are measured between the
  // frames where it moved, and a body that keeps still for a while counts as standing.
  float lastYaw_ = 0.0f;
  engine::Vector3 lastPosition_{0.0f};
  float sinceMove_ = 0.0f;
  float target_ = 0.0f;
  float roll_ = 0.0f;
  bool sampled_ = false;
};

}  // namespace frostpick
