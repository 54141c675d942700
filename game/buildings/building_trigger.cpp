#include "game/buildings/building_trigger.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/buildings/building_messages.h"
#include "game/core/errors.h"
#include "game/core/mediator.h"
#include "game/core/trigger_tools.h"

namespace frostpick {

void BuildingTrigger::Reflect(engine::Fields<BuildingTrigger>& f) {
  f.Field("addResourceInterval", &BuildingTrigger::addResourceInterval).Field("building", &BuildingTrigger::building);
}

void BuildingTrigger::Start() {
  if (!building)
    throw Helpers::MissingReferenceError("No building set in $" + gameObject().name() + " building trigger");
  wired_ = true;
  UpdateActiveState();
  building->OnEnabled.Add(this, &BuildingTrigger::UpdateActiveState);
  building->OnDisabled.Add(this, &BuildingTrigger::UpdateActiveState);
  building->OnCompleted.Add(this, &BuildingTrigger::UpdateActiveState);
}

void BuildingTrigger::UpdateActiveState() {
  if (!building) return;
  const bool show = building->gameObject().activeInHierarchy() && !building->Complete();
  gameObject().SetActive(show);
}

void BuildingTrigger::OnDisable() {
  StopAllCoroutines();
  buildRoutine_ = {};
}

bool BuildingTrigger::IsPlayer(const engine::Collider& collider) {
  return TriggerTools::IsColliderOnLayer(collider, {TriggerTools::kPlayerLayer});
}

void BuildingTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!wired_ || !building || !IsPlayer(other)) return;
  // One request stream per site, however many of the avatar's colliders are inside.
  if (buildRoutine_) return;
  buildRoutine_ = StartCoroutine(Build());
}

void BuildingTrigger::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  StopBuilding();
}

void BuildingTrigger::StopBuilding() {
  StopAllCoroutines();
  buildRoutine_ = {};
}

engine::Routine BuildingTrigger::Build() {
  for (;;) {
    // A failing receiver must not end the site's requests for as long as the avatar stays inside.
    try {
      if (building) Helpers::Mediator::PostInScene(GameMessages::TryAddResourceToBuilding(building.get()));
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
    }
    co_await engine::WaitForSeconds(addResourceInterval);
  }
}

}  // namespace frostpick
