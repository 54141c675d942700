/*
 * Flies a building's block from a given point to its designed place while it grows to its designed
 * scale. Record must run first, with the block at rest, because the other methods go by what it
 * stored.
 */
#include "game/buildings/building_block.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace frostpick {

void BuildingBlock::Reflect(engine::Fields<BuildingBlock>& f) {
  f.Hidden("initialPosition", &BuildingBlock::initialPosition).Hidden("initialScale", &BuildingBlock::initialScale);
}

void BuildingBlock::Record() {
  initialPosition = transform().position();
  initialScale = transform().localScale();
}

void BuildingBlock::AnimateIn(const engine::Vector3& blocksFadeInPosition) {
  engine::Transform& t = transform();
  // A flight still running (a block revealed twice) would fight the new one.
  engine::Tweens::Kill(t);
  t.SetPosition(blocksFadeInPosition);
  t.SetLocalScale(engine::Vector3(kAnimateInStartScale));
  engine::Tween::Move(t, initialPosition, kAnimateInSeconds);
  engine::Tween::Scale(t, initialScale, kAnimateInSeconds);
}

void BuildingBlock::SetInitialPosition() {
  // A flight still running would go on overwriting the position set here.
  engine::Tweens::Kill(transform());
  transform().SetPosition(initialPosition);
}

}  // namespace frostpick
