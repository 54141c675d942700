/*
 * Turns the amount kept by the base source into the scale of a cached list of block transforms,
 * and adds the shakes and the spawned effect of a hit. The list is filled by the first call of
 * Blocks, and UpdateView goes through that same call, so a view update that comes before Start
 * still finds its blocks.
 */
#include "game/world/resources/ice_blocks_source.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/effects/easy_effects.h"

namespace frostpick {

namespace {
constexpr const char* kEffectsLibrary = "GameEasyEffects";
constexpr const char* kHitEffect = "ice-block-mine-hit";
}  // namespace

const std::vector<engine::Ref<engine::Transform>>& IceBlocksSource::Blocks() {
  if (blocksFound_) return blocks_;
  // Set before the search, so a source with no children or no matching blocks is searched once and
  // keeps its empty list; blocks added afterwards are not picked up.
  blocksFound_ = true;
  if (transform().childCount() == 0) return blocks_;
  const engine::Transform* holder = transform().GetChild(0);
  for (int i = 0; i < holder->childCount(); ++i) {
    engine::Transform* block = holder->GetChild(i);
    if (block->gameObject().name().starts_with("Block")) blocks_.emplace_back(block);
  }
  return blocks_;
}

void IceBlocksSource::Start() {
  ResourceSource::Start();
  Blocks();
}

void IceBlocksSource::UpdateView() {
  // With 5 of 10 units left this is 0.5^0.6, about 0.66. The guard gives 0 for an empty source and
  // keeps a zero initialAmount out of the division.
  const float s = initialAmount > 0 && amount > 0
                      ? static_cast<float>(std::pow(static_cast<double>(amount) / initialAmount, 0.6))
                      : 0.0f;
  for (const engine::Ref<engine::Transform>& ref : Blocks()) {
    engine::Transform* block = ref.get();
    if (!block) continue;
    engine::Tween::Scale(*block, s, 0.3f);
    engine::Tween::ShakeRotation(*block, 0.3f, 10, 13, 90, true);
    engine::Tween::ShakePosition(*block, 0.3f, 0.1f, 10, 90, false, true);
  }
}

void IceBlocksSource::OnHit() {
  engine::Tween::ShakeRotation(transform(), 0.2f, 10, 10, 90, true);
  EasyEffects* effects = effects_.Named(kEffectsLibrary);
  if (!effects) SceneTools::ThrowMissingComponent("EasyEffects", kEffectsLibrary);
  effects->SpawnInSphere(kHitEffect, transform().position() + engine::Vector3(0, 1, 0), 0.5f);
}

}  // namespace frostpick
