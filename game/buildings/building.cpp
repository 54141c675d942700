/*
 * Turns paid resources into a visible, solid building. Awake collects the parts under the blocks
 * root and hides them; after that, deposits (AddResource) and loads (OnAfterDeserialize) both
 * change resourcesAdded, fire OnCompleted at full cost and end in UpdateVisuals, which derives
 * everything shown from that one number. Awake has to come first, because UpdateVisuals works on
 * the lists and designed scales it gathers. Completion listeners run before the visuals catch up,
 * so they see the final amount but not yet the finished building.
 */
#include "game/buildings/building.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/core/rounding.h"
#include "game/core/enabled_list.h"

namespace frostpick {

void Building::Reflect(engine::Fields<Building>& f) {
  f.Field("resourceCost", &Building::resourceCost)
      .Field("resourceType", &Building::resourceType)
      .Progress("resourcesAdded", &Building::resourcesAdded)
      .Progress("complete", &Building::complete)
      .Hidden("blocksFadeInPosition", &Building::blocksFadeInPosition);
}

void Building::Awake() {
  if (resourceCost < 1)
    engine::Log::Error("Building '" + gameObject().name() + "': resourceCost must be at least 1, got " +
                       std::to_string(resourceCost) + "; the building counts as complete");
  CollectParts();
  for (auto& block : blocks) block->gameObject().SetActive(false);
  for (auto& part : nonBlocks) part->gameObject().SetActive(false);
  SetOwnCollidersEnabled(false);
}

void Building::CollectParts() {
  // Emptied first so that a repeated call can't list a part twice; without a root the lists stay
  // empty and the later loops do nothing.
  blocks.clear();
  nonBlocks.clear();
  nonBlockScales_.clear();
  frostpick::BuildingBlocksRoot* root = BuildingBlocksRoot();
  if (!root) {
    engine::Log::Warning("Building '" + gameObject().name() +
                         "': no BuildingBlocksRoot on it or below it; the building shows no blocks");
    return;
  }
  // Taken before any completion pop: read during one, it would make the squashed scale the
  // designed one.
  rootScale_ = root->transform().localScale();
  // Copied up front: adding components never reorders children, but the walk should not depend on it.
  std::vector<engine::GameObject*> parts;
  for (const auto& child : root->gameObject().children()) parts.push_back(child.get());
  for (engine::GameObject* part : parts) {
    // The decoration marker wins over a BuildingBlock on the same child. Both lists grow together
    // here, which keeps nonBlockScales_ aligned with nonBlocks.
    if (NonBuildingBlock* decoration = part->GetComponent<NonBuildingBlock>()) {
      nonBlocks.emplace_back(decoration);
      nonBlockScales_.push_back(part->transform().localScale());
      continue;
    }
    // A copied building already carries the components of its original; reuse them.
    BuildingBlock* block = part->GetComponent<BuildingBlock>();
    if (!block) block = part->AddComponent<BuildingBlock>();
    block->Record();
    blocks.emplace_back(block);
  }
  // Stable: blocks at the same height keep their sibling order.
  std::stable_sort(blocks.begin(), blocks.end(), [](const engine::Ref<BuildingBlock>& a, const engine::Ref<BuildingBlock>& b) {
    // Compares the recorded positions, not the current ones, so a block's place in the order
    // doesn't depend on where an animation has it.
    return a->initialPosition.y < b->initialPosition.y;
  });
}

void Building::OnEnable() {
  // Listed before the event fires, so a listener that reads Enabled() already finds this building;
  // OnDisable likewise takes it off the list first.
  Helpers::EnabledList<Building>::Enter(*this);
  OnEnabled.Invoke();
}

void Building::OnDisable() {
  Helpers::EnabledList<Building>::Leave(*this);
  OnDisabled.Invoke();
}

const std::vector<Building*>& Building::Enabled() { return Helpers::EnabledList<Building>::Items(); }

bool Building::Complete() const { return resourcesAdded >= resourceCost; }

float Building::BuildProgress() const {
  // Keeps a zero cost from dividing by zero and a negative one from giving negative progress.
  if (resourceCost < 1) return 1.0f;
  return static_cast<float>(resourcesAdded) / static_cast<float>(resourceCost);
}

frostpick::BuildingBlocksRoot* Building::BuildingBlocksRoot() const {
  return GetComponentInChildren<frostpick::BuildingBlocksRoot>();
}

std::optional<engine::Vector3> Building::NextBlockPosition() const {
  for (const auto& block : blocks)
    if (block && !block->gameObject().activeSelf()) return block->initialPosition;
  return transform().position();
}

// Both checks come before any change, so a refused deposit leaves the progress as it was. With 95
// of 100 paid, a deposit of 10 gives 105, is cut to 100 and completes the building. Further
// deposits then throw, so they can't fire the event again.
void Building::AddResource(const Resource& resource) {
  if (resource.Type() != resourceType) throw std::invalid_argument("Wrong resource type given");
  if (Complete()) throw std::logic_error("Build already complete");
  resourcesAdded = Helpers::SaturatingAdd(resourcesAdded, resource.Amount());
  if (resourcesAdded >= resourceCost) {
    resourcesAdded = resourceCost;
    OnCompleted.Invoke();
  }
  UpdateVisuals(false);
}

size_t Building::ShownBlockCount() const {
  if (resourcesAdded <= 0) return 0;
  if (resourceCost < 1) return blocks.size();
  // Integer arithmetic: the first block shows with the first unit and the last one only with the last.
  const int64_t n = static_cast<int64_t>(blocks.size());
  // Adding cost - 1 before dividing rounds up. With 5 blocks and a cost of 100, 1 unit gives 104 /
  // 100 = 1 block, 20 units give 199 / 100 = 1 and 21 give 204 / 100 = 2. The product is taken in
  // 64 bits, as it could overflow 32.
  const int64_t shown = (static_cast<int64_t>(resourcesAdded) * n + resourceCost - 1) / resourceCost;
  return static_cast<size_t>(std::min(shown, n));
}

// Can be called at any progress: it only adds what is missing and never hides a block. The
// collider test at the end is strict: at a cost of 100, 20 paid compares 100 < 100 and stays open,
// while 21 compares 100 < 105 and turns solid.
void Building::UpdateVisuals(bool instant) {
  if (Complete() && !instant) PopRoot();
  if (Complete()) {
    for (size_t i = 0; i < nonBlocks.size(); ++i) {
      if (!nonBlocks[i]) continue;
      engine::GameObject& part = nonBlocks[i]->gameObject();
      part.SetActive(true);
      if (instant) continue;
      engine::Transform& t = part.transform();
      // A tween still running on this part would go on writing its scale over the start value set
      // next.
      engine::Tweens::Kill(t);
      t.SetLocalScale(engine::Vector3(kDecorationStartScale));
      engine::Tween::Scale(t, nonBlockScales_[i], kDecorationPopSeconds).SetEase(engine::Ease::OutElastic);
    }
  }
  const size_t shown = ShownBlockCount();
  for (size_t i = 0; i < shown; ++i) {
    BuildingBlock* block = blocks[i].get();
    // Blocks already showing are left alone, so a new deposit doesn't restart their flight.
    if (!block || block->gameObject().activeSelf()) continue;
    block->gameObject().SetActive(true);
    if (instant) block->SetInitialPosition();
    else block->AnimateIn(blocksFadeInPosition);
  }
  // Solid once strictly more than a fifth is paid: 0.2 × cost < added, compared exactly.
  SetOwnCollidersEnabled(static_cast<int64_t>(resourceCost) < 5 * static_cast<int64_t>(resourcesAdded));
}

void Building::PopRoot() {
  frostpick::BuildingBlocksRoot* root = BuildingBlocksRoot();
  if (!root) return;
  engine::Transform& t = root->transform();
  engine::Tweens::Kill(t);
  const float k = kCompletionPopSquash;
  // Starts from the stored scale, not the current one, so a pop that interrupts another doesn't
  // add to its squash. A designed scale of 1 becomes 1.14 wide and 0.86 high.
  t.SetLocalScale(rootScale_ * engine::Vector3(1.0f + k, 1.0f - k, 1.0f + k));
  // A block that landed while the root was squashed took its place in the squashed space: once the
  // root is back, every block is put back where it was designed.
  engine::Ref<Building> self(this);
  // The tween may outlive the building, so the callback holds a weak reference and tests it before
  // touching the blocks.
  engine::Tween::Scale(t, rootScale_, kCompletionPopSeconds).SetEase(engine::Ease::OutElastic).OnComplete([self] {
    if (!self) return;
    for (const auto& block : self->blocks)
      if (block && block->gameObject().activeSelf()) block->SetInitialPosition();
  });
}

// Only colliders on this very object are switched; those on child parts keep their state.
void Building::SetOwnCollidersEnabled(bool enabled) {
  // Walks the components in place: deposits come every frame while the avatar stands in the site.
  for (const auto& component : gameObject().components())
    if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) collider->SetEnabled(enabled);
}

std::string Building::SerializedStateId() const { return gameObject().name(); }

void Building::OnAfterDeserialize() {
  // std::clamp needs its upper bound to be no lower than its lower one, so a negative cost is
  // raised to 0. With a cost of 100, a saved 130 becomes 100 and a saved -5 becomes 0.
  const int32_t highest = std::max(resourceCost, 0);
  if (resourcesAdded < 0 || resourcesAdded > highest) {
    const int32_t clamped = std::clamp(resourcesAdded, 0, highest);
    engine::Log::Warning("Building '" + SerializedStateId() + "': saved resourcesAdded " +
                         std::to_string(resourcesAdded) + " is outside 0.." + std::to_string(highest) + "; using " +
                         std::to_string(clamped));
    resourcesAdded = clamped;
  }
  if (Complete()) OnCompleted.Invoke();
  UpdateVisuals(true);
}

void Building::OnBeforeSerialize() {}

}  // namespace frostpick
