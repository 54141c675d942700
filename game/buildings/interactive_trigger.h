#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/building.h"
#include "game/buildings/interactive_building.h"

namespace frostpick {

// A trigger volume that passes the avatar's presence (a collider on the layer "Player") to its
// building: InteractStart on entering, InteractStay at every physics step inside, InteractStop on
// leaving and whenever the trigger becomes inactive. It exists only while the building is active in the
// hierarchy and complete (the construction site is its counterpart before that).
class InteractiveTrigger : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<InteractiveTrigger>& f);

  // Set in the scene; it must implement IInteractiveBuilding. Otherwise the trigger logs
  // "No building set in $<name> building trigger" or "No interactive building behaviour in $<name>"
  // when it starts and does nothing.
  engine::Ref<Building> building;

  // `building` as an IInteractiveBuilding, or nullptr.
  IInteractiveBuilding* Interactive() const;

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Active exactly while the building's object is active in the hierarchy and the building is complete.
  void UpdateActiveState();

 private:
  bool wired_ = false;
};

}  // namespace frostpick
