#pragma once
#include "engine/core/math.h"
#include "engine/data/reflection.h"
#include "game/gamestate/transitions/tweened_transition.h"

namespace frostpick::GameStateManagement::Transitions {

// Moves its object's world position to `to` (not snapped to whole units). Preparing places it at
// `from` first when setFromPosition.
class MoveTransition final : public TweenedTransition {
 public:
  static void Reflect(engine::Fields<MoveTransition>& f);

  engine::Vector3 to{0, -1, 0};
  engine::Vector3 from{0, 0, 0};
  bool setFromPosition = true;

  void PrepareAnimation() override;

 protected:
  void Animate() override;
};

// Slides its object by `offset` from the world position it had when it started (recorded once, in
// its start step): away by the offset, or, with `from`, out to the offset at once and back.
class MoveByTransition final : public TweenedTransition {
 public:
  static void Reflect(engine::Fields<MoveByTransition>& f);

  engine::Vector3 offset{0, -1, 0};
  bool from = false;
  engine::Vector3 initialPosition{0, 0, 0};  // taken at start

  void Start() override;

 protected:
  void Animate() override;
};

// Scales its object uniformly from its current local x scale to targetScale. Preparing sets the
// scale to initialScale on all axes first when setInitial.
class ScaleTransition final : public TweenedTransition {
 public:
  static void Reflect(engine::Fields<ScaleTransition>& f);

  bool setInitial = true;
  float initialScale = 0;
  float targetScale = 1;

  void PrepareAnimation() override;

 protected:
  void Animate() override;
};

}  // namespace frostpick::GameStateManagement::Transitions
