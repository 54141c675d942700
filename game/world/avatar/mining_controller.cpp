/*
 * Start collects the sources once, and Update narrows them each frame to those within reach and
 * switches the swing on or off. OnPlayerPickaxeHit, bound to the player's event in Init, mines the
 * list the last completed selection left.
 */
#include "game/world/avatar/mining_controller.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace frostpick {

void MiningController::Reflect(engine::Fields<MiningController>& f) {
  f.Field("mineDistance", &MiningController::mineDistance);
}

void MiningController::Start() {
  sources_.clear();
  for (ResourceSource* s : engine::FindObjectsOfType<ResourceSource>()) sources_.emplace_back(s);
  nearSources_.reserve(sources_.size());
}

void MiningController::Update() {
  // Before Init the two animation function pointers are null and must not be called.
  if (!inited_) return;
  engine::Component* avatar = player_.get();
  if (!avatar) return;
  const engine::Vector3 position = avatar->transform().position();
  const engine::Vector3 forward = avatar->transform().forward();
  nearSources_.clear();
  for (const engine::Ref<ResourceSource>& ref : sources_) {
    ResourceSource* source = ref.get();
    if (!source) continue;
    const engine::Vector3 toSource = source->transform().position() - position;
    if (glm::length(toSource) >= mineDistance) continue;
    // Only the sign matters, so toSource needs no normalizing. With forward (0, 0, 1), an offset
    // of (0.5, 0, 0.2) gives 0.2 and stays; (0.5, 0, 0) gives 0 and is skipped.
    if (glm::dot(forward, toSource) <= 0) continue;
    if (source->Empty()) continue;
    if (!source->gameObject().activeInHierarchy()) continue;
    nearSources_.emplace_back(source);
  }
  if (nearSources_.empty()) stopMiningAnimation_(*avatar);
  else startMiningAnimation_(*avatar);
}

void MiningController::OnPlayerPickaxeHit() {
  frostpick::Pickaxe* axe = pickaxe_.get();
  if (!axe) return;
  const float efficiency = axe->MiningEfficiencyMultiplier();
  // A source may have been emptied or destroyed since it was selected.
  for (const engine::Ref<ResourceSource>& ref : nearSources_)
    if (ResourceSource* source = ref.get(); source && !source->Empty()) source->Mine(efficiency);
}

ENGINE_COMPONENT(MiningController, engine::MonoBehaviour)

}  // namespace frostpick
