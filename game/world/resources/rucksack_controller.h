#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/reflection.h"
#include "game/core/display_text.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/persistence/serializable_state.h"
#include "game/world/resources/resource.h"
#include "game/world/resources/resource_picked_up.h"

namespace frostpick {

// Everything the player owns: an amount per resource type, changed by pickups (ResourcePickedUp on
// the bus), by buildings (AddResource, WithdrawResource) and by loading the saved game. Every change
// fires OnResourceAmountUpdate, then OnContentUpdate. One per play scene.
//
// Amounts are 32-bit and saturate at the 32-bit limits instead of overflowing.
//
// Saved record (id: the name of the component's scene object), progress fields in this order:
//   resourceKeys    (the types as integers, in the order they first got an amount)
//   resourceValues  (the amounts, index by index)
// e.g. {"resourceKeys":[0,1],"resourceValues":[30,5]}. The designer setting cheatResources is
// registered too (scene files set it) but is not part of the saved record.
class RucksackController : public Helpers::MediatorMonoBehaviour,
                           public Persistence::ISerializableState,
                           public IHasDisplayText3 {
 public:
  // Designer setting carried in the saved record; no game logic reads it. Default true.
  bool cheatResources = true;

  // (type, new amount) after every change of one type's amount. Listeners are added from code.
  engine::Event<ResourceType, int32_t> OnResourceAmountUpdate;
  // After every OnResourceAmountUpdate.
  engine::Event<> OnContentUpdate;

  // The saved form of the amounts, written by OnBeforeSerialize and read by OnAfterDeserialize only.
  // Public so that the data layer can register them; gameplay code uses the operations below.
  std::vector<ResourceType> resourceKeys;
  std::vector<int32_t> resourceValues;

  static void Reflect(engine::Fields<RucksackController>& f);

  void Start() override;

  // 0 for a type that never had an amount.
  int32_t GetResourceAmount(ResourceType type) const;
  // Adds resource.Amount() (saturating) and fires the events.
  void AddResource(const Resource& resource);
  // Takes `amount` out and returns it. Throws std::out_of_range "Trying to withdraw from rucksack when
  // theres not enough resources" (nothing changes) when less is held. Withdrawing 0 changes nothing,
  // fires the events and then throws "Resource amount cannot be <= 0"; a negative amount throws that
  // error at once and changes nothing.
  Resource WithdrawResource(ResourceType type, int32_t amount);

  std::string SerializedStateId() const override;
  void OnBeforeSerialize() override;
  // Lists of different lengths: logs the error "Wrongly serialized rucksack" and leaves the rucksack
  // empty, without firing, so that the load of the other records goes on. Unknown types are skipped
  // with a warning, a negative amount loads as 0 with a warning, and a type given twice warns (the later
  // amount counts). Otherwise fires one amount update per type, in saved order.
  void OnAfterDeserialize() override;

  // Ice blocks and gold in decimal digits. DisplayText3 throws NotImplementedError.
  std::string DisplayText1() const override;
  std::string DisplayText2() const override;
  std::string DisplayText3() const override;

 private:
  void OnResourcePickedUp(const GameMessages::ResourcePickedUp& message);
  void RelayContentUpdate(ResourceType type, int32_t amount);
  void SetAmount(ResourceType type, int32_t amount);

  // In the order in which the types first received an amount; entries are never removed.
  std::vector<std::pair<ResourceType, int32_t>> resources_;
};

}  // namespace frostpick
