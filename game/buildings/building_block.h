#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick {

// One block of a building, added by the building to each of its blocks when the building is created.
// It remembers where the designer put the block, so that the block can be hidden and later flown in.
class BuildingBlock : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<BuildingBlock>& f);

  // Seconds of the flight in and of the growth that goes with it.
  static constexpr float kAnimateInSeconds = 0.4f;
  // Local scale the block starts its growth from, on every axis.
  static constexpr float kAnimateInStartScale = 0.1f;

  // The block's designed world position; recorded by Record when the building is created.
  engine::Vector3 initialPosition{0.0f};
  // The block's designed local scale, which the growth ends at (1 for blocks designed at scale 1).
  engine::Vector3 initialScale{1.0f};

  // Takes the block's current placement as its designed one.
  void Record();
  // Puts the block at `blocksFadeInPosition` (world) at a tenth of its scale, then moves it to
  // initialPosition and grows it back over 0.4 s with the tweening library's default ease.
  void AnimateIn(const engine::Vector3& blocksFadeInPosition);
  // Puts the block at initialPosition at once; its scale is not changed.
  void SetInitialPosition();
};

}  // namespace frostpick
