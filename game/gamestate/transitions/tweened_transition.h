#pragma once
#include <string>
#include <vector>

#include "engine/data/reflection.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/gamestate/transitions/transition.h"

namespace frostpick::GameStateManagement::Transitions {

// Base of the transitions that animate through tweens: each launch tags its tween with a new random
// identifier, and StopAnimation kills every tween it launched, without completing them (the animated
// property stays where it stands).
class TweenedTransition : public Transition {
 public:
  static void Reflect(engine::Fields<TweenedTransition>& f);

  engine::Ease ease = engine::Ease::OutCubic;
  float easeParameter1 = 1;    // amplitude (elastic eases) or overshoot (back eases)
  float easeParameter2 = 0.7f;  // period (elastic eases)

  void StopAnimation() override;
  // Tags `t` with a new identifier and remembers it (ids of tweens that have ended are let go).
  void PushTween(engine::Tween& t);
  const std::vector<std::string>& TweenIds() const { return tweenIds_; }

 protected:
  // `t` with this transition's ease, registered by PushTween.
  void Launch(engine::Tween t);

 private:
  std::vector<std::string> tweenIds_;
};

}  // namespace frostpick::GameStateManagement::Transitions
