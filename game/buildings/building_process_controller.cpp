#include "game/buildings/building_process_controller.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/transform.h"
#include "game/core/mediator_callback.h"
#include "game/core/rounding.h"

namespace frostpick {

void BuildingProcessController::Reflect(engine::Fields<BuildingProcessController>& f) {
  f.Field("resourceAdditionPerEvent", &BuildingProcessController::resourceAdditionPerEvent);
}

int32_t BuildingProcessController::BatchSize(int32_t resourceCost, int32_t resourceAdditionPerEvent) {
  const float scaled = static_cast<float>(resourceCost) / 100.0f * static_cast<float>(resourceAdditionPerEvent);
  const float batch = std::pow(scaled, 0.9f);
  static_assert(std::is_same_v<decltype(std::pow(scaled, 0.9f)), float>, "the batch is computed in single precision");
  // A negative base gives NaN, which rounds to 0: such a building takes single units too.
  return std::max(1, Helpers::RoundToInt(batch));
}

void BuildingProcessController::Init(Player* /*player*/, RucksackController* rucksackController, Rucksack* rucksack) {
  if (inited_) return;
  inited_ = true;
  rucksackController_ = rucksackController;
  rucksack_ = rucksack;
  // Without a bus the creation step has already logged why.
  if (mediator)
    mediator->Subscribe(Helpers::MediatorCallback<GameMessages::TryAddResourceToBuilding>(
        this, &BuildingProcessController::OnTryAddResourceToBuilding));
}

void BuildingProcessController::OnTryAddResourceToBuilding(const GameMessages::TryAddResourceToBuilding& message) {
  Building* building = message.building.get();
  RucksackController* rucksack = rucksackController_.get();
  if (!building || !rucksack || building->Complete()) return;
  const int32_t amount = BatchSize(building->resourceCost, resourceAdditionPerEvent);
  if (rucksack->GetResourceAmount(building->resourceType) < amount) return;
  // The view sends the blocks that leave now toward the previous deposit's target.
  const Resource deposit = rucksack->WithdrawResource(building->resourceType, amount);
  // A listener of the withdrawal may have removed the building.
  building = message.building.get();
  if (!building) return;
  if (Rucksack* view = rucksack_.get()) {
    view->resourceTweenTarget = building->NextBlockPosition();
    building->blocksFadeInPosition = view->transform().position();
  }
  building->AddResource(deposit);
}

}  // namespace frostpick
