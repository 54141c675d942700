#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/building_block.h"
#include "game/buildings/building_block_markers.h"
#include "game/persistence/serializable_state.h"
#include "game/world/resources/resource.h"

namespace frostpick {

// A building raised from resources, one deposit at a time, until `resourceCost` is paid. Base of the
// fridge, the market and the smithy; on its own, a structure that does nothing once built.
//
// Scene layout: the object with this component (and, optionally, colliders of its own); somewhere at or
// below it one object with a BuildingBlocksRoot, whose direct children are the parts. Children with a
// NonBuildingBlock are decorative parts, shown only when complete; every other child is a block. Blocks
// appear from the lowest (world y) up, so the designer stacks them in the order they should appear.
//
// When created (Awake, before anything starts) the building hides every part and switches its own
// colliders off. Each deposit reveals ceil(resourcesAdded / resourceCost × blocks) blocks, flying in
// from blocksFadeInPosition; the colliders become solid once strictly more than a fifth is paid. At
// full cost the decorative parts pop in, the whole building squashes and springs back, and OnCompleted
// fires. Blocks are never hidden again.
//
// Saved progress (id: the name of the building's object): the two progress fields only,
// {"resourcesAdded":…,"complete":false} (complete stays false: completion is derived from the amounts).
// resourceCost and resourceType are designer fields and blocksFadeInPosition is hidden state: scene
// files and copies carry them, the save does not. Loading shows the progress without animation; a
// loaded resourcesAdded outside 0..resourceCost is clamped into it with a warning.
class Building : public engine::MonoBehaviour, public Persistence::ISerializableState {
 public:
  static void Reflect(engine::Fields<Building>& f);

  // Seconds of the elastic pop of the decorative parts at completion.
  static constexpr float kDecorationPopSeconds = 1.7f;
  // Local scale, on every axis, that decorative parts pop from.
  static constexpr float kDecorationStartScale = 0.01f;
  // At completion the whole building squashes and springs back to its designed scale over this long,
  // from this much wider (and as much lower): the moment reads as a pop, not a swap of parts.
  static constexpr float kCompletionPopSeconds = 0.8f;
  static constexpr float kCompletionPopSquash = 0.14f;

  // Amount of `resourceType` that completes the building. Designer-set, default 100; at least 1 (a
  // building with a cost below 1 counts as complete from the start, and an error says so).
  int32_t resourceCost = 100;
  // The resource the building is made of. Designer-set, default ICEBLOCK.
  ResourceType resourceType = ResourceType::ICEBLOCK;

  // Fired when a deposit reaches the cost, and during the load of a building that is already complete.
  engine::Event<> OnCompleted;
  // Fired whenever the building becomes enabled and active / disabled or inactive.
  engine::Event<> OnEnabled;
  engine::Event<> OnDisabled;

  // The blocks in order of appearance and the decorative parts in sibling order; both filled when the
  // building is created. Weak: a part destroyed later is skipped.
  std::vector<engine::Ref<BuildingBlock>> blocks;
  std::vector<engine::Ref<NonBuildingBlock>> nonBlocks;

  // World point where the next revealed block starts its flight; the construction process sets it to
  // the rucksack's position before every deposit. Default (0, 0, 0).
  engine::Vector3 blocksFadeInPosition{0.0f};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The running world's buildings that are enabled and active, in the order they became so. Kept as
  // they enable and disable, so the readers that look at every building each frame do not walk the
  // scene; empty without a world.
  static const std::vector<Building*>& Enabled();

  int32_t ResourcesAdded() const { return resourcesAdded; }
  // resourcesAdded >= resourceCost.
  bool Complete() const;
  // resourcesAdded / resourceCost (1 for a building whose cost is below 1).
  float BuildProgress() const;
  // The first BuildingBlocksRoot on this object or its active descendants (depth first), or nullptr.
  // Transient: don't keep the pointer.
  frostpick::BuildingBlocksRoot* BuildingBlocksRoot() const;
  // Where the next block to be revealed stands: the initialPosition of the first hidden block, or the
  // building's own world position when every block shows (or there are none). Always holds a value.
  std::optional<engine::Vector3> NextBlockPosition() const;

  // Adds a deposit. Throws std::invalid_argument "Wrong resource type given" for another resource type
  // and std::logic_error "Build already complete" once complete; nothing changes then. A deposit that
  // passes the cost is capped at the cost (the surplus is lost) and fires OnCompleted. Then the visuals
  // are animated to the new progress.
  void AddResource(const Resource& resource);

  // Brings blocks, decorative parts and the building's own colliders in line with the progress;
  // `instant` puts everything in place without animation.
  virtual void UpdateVisuals(bool instant);

  std::string SerializedStateId() const override;
  // Clamps the loaded amount, fires OnCompleted if complete, then shows the progress instantly.
  void OnAfterDeserialize() override;
  // Nothing to prepare: the saved fields are the live ones.
  void OnBeforeSerialize() override;

 protected:
  // Saved progress. Derived buildings read them; only deposits and loads change them.
  int32_t resourcesAdded = 0;
  bool complete = false;

 private:
  void CollectParts();
  void SetOwnCollidersEnabled(bool enabled);
  // The completion's squash and spring back of the blocks root.
  void PopRoot();
  // How many blocks the progress shows: ceil(resourcesAdded × blocks / resourceCost), exactly.
  size_t ShownBlockCount() const;

  // The designed local scale of each decorative part, index by index with nonBlocks.
  std::vector<engine::Vector3> nonBlockScales_;
  // The blocks root's designed local scale, which the completion pop returns to.
  engine::Vector3 rootScale_{1.0f};
};

}  // namespace frostpick
