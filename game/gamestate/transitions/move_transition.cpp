/*
 * Three transitions that differ in what they animate and where they begin, each handing its tween
 * to Launch. Animate runs when the base class's delay is over, so a starting pose set in
 * PrepareAnimation is already visible during the delay.
 */
#include "game/gamestate/transitions/move_transition.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace frostpick::GameStateManagement::Transitions {

void MoveTransition::Reflect(engine::Fields<MoveTransition>& f) {
  f.Field("to", &MoveTransition::to).Field("from", &MoveTransition::from).Field("setFromPosition", &MoveTransition::setFromPosition);
}

void MoveTransition::PrepareAnimation() {
  if (setFromPosition) transform().SetPosition(from);
}

void MoveTransition::Animate() { Launch(engine::Tween::Move(transform(), to, Duration(), false)); }

void MoveByTransition::Reflect(engine::Fields<MoveByTransition>& f) {
  f.Field("offset", &MoveByTransition::offset).Field("from", &MoveByTransition::from).Hidden("initialPosition", &MoveByTransition::initialPosition);
}

void MoveByTransition::Start() {
  TweenedTransition::Start();
  // Later runs measure from this one recorded position, so repeated slides do not drift by the
  // offset each time.
  initialPosition = transform().position();
}

// From (0, 5, 0) with offset (0, -1, 0), the object slides to (0, 4, 0); with `from` it jumps to
// (0, 4, 0) and slides back to (0, 5, 0).
void MoveByTransition::Animate() {
  if (from) transform().SetPosition(initialPosition + offset);
  Launch(engine::Tween::Move(transform(), from ? initialPosition : initialPosition + offset, Duration(), false));
}

void ScaleTransition::Reflect(engine::Fields<ScaleTransition>& f) {
  f.Field("setInitial", &ScaleTransition::setInitial)
      .Field("initialScale", &ScaleTransition::initialScale)
      .Field("targetScale", &ScaleTransition::targetScale);
}

void ScaleTransition::PrepareAnimation() {
  if (setInitial) transform().SetLocalScale(engine::Vector3(1, 1, 1) * initialScale);
}

// Only x is read, but each step writes all three axes, so a non-uniform scale turns uniform at the
// first step.
void ScaleTransition::Animate() {
  engine::Transform* t = &transform();
  Launch(engine::Tween::To(
      *t, [t] { return t->localScale().x; }, [t](float s) { t->SetLocalScale(engine::Vector3(s, s, s)); }, targetScale,
      Duration()));
}

}  // namespace frostpick::GameStateManagement::Transitions

