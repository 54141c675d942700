/*
 * Switches its own object on or off by whether a building is complete and, if upgradable, at the
 * needed level. Start subscribes to the building's events where a change can still matter and
 * applies the current state; each event then re-evaluates it through UpdateState, and a handler
 * unsubscribes once Met holds.
 */
#include "game/buildings/building_activation_condition.h"

#include "engine/core/game_object.h"
#include "game/buildings/upgradable_building.h"
#include "game/core/errors.h"

namespace frostpick {

void BuildingActivationCondition::Reflect(engine::Fields<BuildingActivationCondition>& f) {
  f.Field("conditionBuilding", &BuildingActivationCondition::conditionBuilding)
      .Field("upgradeLevelNeeded", &BuildingActivationCondition::upgradeLevelNeeded)
      .Field("invert", &BuildingActivationCondition::invert);
}

// The level counts only for upgradable buildings; others need just completion.
bool BuildingActivationCondition::Met() const {
  Building* building = conditionBuilding.get();
  if (!building) return false;
  bool levelOk = true;
  if (auto* upgradable = dynamic_cast<IUpgradableBuilding*>(building))
    levelOk = upgradable->UpgradeLevel() >= upgradeLevelNeeded;
  return building->Complete() && levelOk;
}

bool BuildingActivationCondition::GetActivationCondition() const { return invert ? !Met() : Met(); }

void BuildingActivationCondition::Start() {
  Building* building = conditionBuilding.get();
  if (!building)
    throw Helpers::MissingReferenceError("No building set in $" + gameObject().name() + " activation condition");
  // A plain condition already met needs no events. An inverted one may start active and has to
  // hear when to switch off. Subscribing comes before UpdateState, which may deactivate this
  // object.
  if (!GetActivationCondition() || invert) {
    building->OnCompleted.Add(this, &BuildingActivationCondition::OnCompleted);
    if (auto* upgradable = dynamic_cast<IUpgradableBuilding*>(building))
      upgradable->OnBuildingUpgrade().Add(this, &BuildingActivationCondition::OnBuildingUpgrade);
  }
  UpdateState();
}

void BuildingActivationCondition::UpdateState() {
  // Without this, a lost building would read as not met and switch an inverted object on.
  if (!conditionBuilding) return;
  gameObject().SetActive(GetActivationCondition());
}

// A listener keeps listening until the condition is met: a level two upgrades away is reached in the
// run that reaches it, not only at the next start of the scene.
void BuildingActivationCondition::OnCompleted() {
  if (conditionBuilding && Met())
    conditionBuilding->OnCompleted.Remove(this, &BuildingActivationCondition::OnCompleted);
  UpdateState();
}

// Tests Met, not the inverted result, so inverted conditions also stop listening at the needed
// level.
void BuildingActivationCondition::OnBuildingUpgrade() {
  if (auto* upgradable = dynamic_cast<IUpgradableBuilding*>(conditionBuilding.get()); upgradable && Met())
    upgradable->OnBuildingUpgrade().Remove(this, &BuildingActivationCondition::OnBuildingUpgrade);
  UpdateState();
}

}  // namespace frostpick
