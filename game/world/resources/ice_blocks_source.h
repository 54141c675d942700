#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/scene_lookup.h"
#include "game/effects/easy_effects.h"
#include "game/world/resources/resource_source.h"

namespace frostpick {

// An ice source drawn as a set of block models: the direct children of its first child whose names
// begin with "Block". The blocks shrink as the source empties (scale (amount / initialAmount)^0.6, so
// they stay large while fairly full) and shake on every change; a hit shakes the whole source and
// spawns "ice-block-mine-hit" from the effects library "GameEasyEffects" one unit above the source
// (a missing library throws that library's error). The blocks are looked up at Start, so that a
// source's first hit, in the middle of play, doesn't allocate.
class IceBlocksSource : public ResourceSource {
 public:
  static void Reflect(engine::Fields<IceBlocksSource>&) {}

  void Start() override;
  void UpdateView() override;
  void OnHit() override;

  // The block models, found at Start (or on first use before it) and cached.
  const std::vector<engine::Ref<engine::Transform>>& Blocks();

 private:
  std::vector<engine::Ref<engine::Transform>> blocks_;
  bool blocksFound_ = false;
  SceneLookup<EasyEffects> effects_;  // found once, not on every hit
};

}  // namespace frostpick
