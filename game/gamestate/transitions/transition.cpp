#include "game/gamestate/transitions/transition.h"

#include "engine/core/time.h"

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
  if (!playing_ || timer_ < 0) return;
  timer_ -= engine::Time::deltaTime();
  if (timer_ < 0) Animate();
}

void Transition::SetDurationScale(float scale) { durationScale_ = scale >= 0 && scale <= 1 ? scale : 1.0f; }

}  // namespace frostpick::GameStateManagement::Transitions
