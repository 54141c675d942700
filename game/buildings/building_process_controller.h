#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/building_messages.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/world/resources/rucksack.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {

class Player;

// The construction process, one per play scene. Once Init has wired it (after the saved game has been
// loaded), it answers every TryAddResourceToBuilding on its bus with one deposit: a batch of the
// building's resource out of the rucksack and into the building, the leaving blocks of the stack view
// flying toward the block that the deposit reveals.
class BuildingProcessController : public Helpers::MediatorMonoBehaviour {
 public:
  static void Reflect(engine::Fields<BuildingProcessController>& f);

  // Multiplier of the deposit batch. Designer-set, default 1.
  int32_t resourceAdditionPerEvent = 1;

  // The batch for a building of `resourceCost`: (resourceCost / 100 × resourceAdditionPerEvent) to the
  // power 0.9 in single precision, rounded half to even — and at least 1, so that a cheap building
  // (cost × multiplier of 46 or less, where the formula gives 0) can still be finished.
  static int32_t BatchSize(int32_t resourceCost, int32_t resourceAdditionPerEvent);

  // The first call wires the controller and subscribes it to its bus; later calls do nothing.
  // `player` is not used. `rucksack` (the stack view) may be null: deposits then fly from where they
  // stood before.
  void Init(Player* player, RucksackController* rucksackController, Rucksack* rucksack);
  bool Inited() const { return inited_; }

 private:
  // Drops the request when the building is gone or complete, or when the rucksack holds less than one
  // batch: a partial batch is never taken.
  void OnTryAddResourceToBuilding(const GameMessages::TryAddResourceToBuilding& message);

  engine::Ref<RucksackController> rucksackController_;
  engine::Ref<Rucksack> rucksack_;
  bool inited_ = false;
};

}  // namespace frostpick
