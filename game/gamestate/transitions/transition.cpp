/*
 * Counts down a delay between preparing an animation and launching it, and holds a duration scale
 * for each world.
 */
#include "game/gamestate/transitions/transition.h"

#include "engine/core/time.h"
#include "game/core/world_state.h"

namespace frostpick::GameStateManagement::Transitions {

void Transition::Reflect(engine::Fields<Transition>& f) {
  f.Field("duration", &Transition::duration)
      .Field("delay", &Transition::delay)
      .Field("prepareOnStart", &Transition::prepareOnStart);
}

void Transition::StartAnimation() {
  PrepareAnimation();
  playing_ = true;
  timer_ = delay;
}

void Transition::StopAnimation() {
  playing_ = false;
  timer_ = 0;
}

void Transition::Start() {
  if (prepareOnStart) PrepareAnimation();
}

void Transition::Update() {
  // A timer below zero marks a launch already made, so Animate runs once per start although
  // playing_ stays set.
  if (!playing_ || timer_ < 0) return;
  timer_ -= engine::Time::deltaTime();
  if (timer_ < 0) Animate();
}

namespace {
// One world's scale, set from its player's settings.
struct DurationScaleSetting {
  float scale = 1;
};
}  // namespace

float Transition::DurationScale() { return Helpers::WorldState<DurationScaleSetting>::CurrentOrDefault().scale; }

void Transition::SetDurationScale(float scale) {
  // A value outside 0 to 1 falls back to full length, as does NaN, which fails both comparisons:
  // 0.5 is kept, 1.5 becomes 1.
  Helpers::WorldState<DurationScaleSetting>::Current().scale = scale >= 0 && scale <= 1 ? scale : 1.0f;
}

}  // namespace frostpick::GameStateManagement::Transitions
