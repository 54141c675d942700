#pragma once
#include <cstdint>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/building.h"
#include "game/core/execution_order.h"

namespace frostpick {

// Shows its own object only once `conditionBuilding` is complete and, if that building has levels
// (IUpgradableBuilding), has reached `upgradeLevelNeeded`; with `invert`, only until then. The object
// must be active when the scene starts so that the condition runs its start.
//
// At start it evaluates the condition and, unless it already holds (always, with `invert`), listens to
// the building's completion and, for an upgradable building, its upgrade event. Each listener
// re-evaluates and removes itself once the condition (before `invert`) is met, so a level several
// upgrades away shows the object at the upgrade that reaches it.
class BuildingActivationCondition : public engine::MonoBehaviour {
 public:
  // After the play scene's bootstrap, which loads the saved game: a condition then evaluates the
  // loaded state at once, and every controller that collects scene objects when it starts (the mining
  // controller's sources) has seen the conditioned ones before they are switched off.
  static constexpr int kExecutionOrder = ExecutionOrder::kBuildingActivationCondition;

  static void Reflect(engine::Fields<BuildingActivationCondition>& f);

  // Set in the scene. Without it the condition logs "No building set in $<name> activation condition"
  // when it starts and leaves its object as it is.
  engine::Ref<Building> conditionBuilding;
  // Ignored unless the building is upgradable. The default 9999 is never reached.
  int32_t upgradeLevelNeeded = 9999;
  bool invert = false;

  void Start() override;

  bool GetActivationCondition() const;
  // Makes this object active exactly when the condition holds.
  void UpdateState();
  // Listeners on the condition building's events.
  void OnCompleted();
  void OnBuildingUpgrade();

 private:
  // The building is complete and at the level needed; `invert` not applied.
  bool Met() const;
};

}  // namespace frostpick
