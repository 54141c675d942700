#include "game/buildings/interactive_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/errors.h"
#include "game/core/trigger_tools.h"

namespace frostpick {
namespace {
bool IsPlayer(const engine::Collider& c) { return TriggerTools::IsColliderOnLayer(c, {TriggerTools::kPlayerLayer}); }
}  // namespace

void InteractiveTrigger::Reflect(engine::Fields<InteractiveTrigger>& f) {
  f.Field("building", &InteractiveTrigger::building);
}

IInteractiveBuilding* InteractiveTrigger::Interactive() const {
  return dynamic_cast<IInteractiveBuilding*>(building.get());
}

void InteractiveTrigger::Start() {
  if (!building)
    throw Helpers::MissingReferenceError("No building set in $" + gameObject().name() + " building trigger");
  if (!Interactive())
    throw Helpers::MissingReferenceError("No interactive building behaviour in $" + gameObject().name());
  wired_ = true;
  UpdateActiveState();
  building->OnEnabled.Add(this, &InteractiveTrigger::UpdateActiveState);
  building->OnDisabled.Add(this, &InteractiveTrigger::UpdateActiveState);
  building->OnCompleted.Add(this, &InteractiveTrigger::UpdateActiveState);
}

void InteractiveTrigger::UpdateActiveState() {
  if (!building) return;
  gameObject().SetActive(building->gameObject().activeInHierarchy() && building->Complete());
}

void InteractiveTrigger::OnDisable() {
  if (!wired_) return;
  if (IInteractiveBuilding* b = Interactive()) b->InteractStop();
}

void InteractiveTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!wired_ || !IsPlayer(other)) return;
  if (IInteractiveBuilding* b = Interactive()) b->InteractStart();
}

void InteractiveTrigger::OnTriggerStay(engine::Collider& other) {
  if (!wired_ || !IsPlayer(other)) return;
  if (IInteractiveBuilding* b = Interactive()) b->InteractStay();
}

void InteractiveTrigger::OnTriggerExit(engine::Collider& other) {
  if (!wired_ || !IsPlayer(other)) return;
  if (IInteractiveBuilding* b = Interactive()) b->InteractStop();
}

}  // namespace frostpick
