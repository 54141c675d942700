#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "engine/routine/routine.h"
#include "game/buildings/building.h"

namespace frostpick {

// The trigger volume of a construction site. While a collider on the layer named "Player" is inside,
// it posts TryAddResourceToBuilding for `building` on the bus named "Mediator", once every
// `addResourceInterval` seconds of game time (at most once per frame).
//
// The site is shown only while its building is active in the scene and not complete: the trigger's own
// object is switched off at the moment of completion, which also ends the requests.
class BuildingTrigger : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<BuildingTrigger>& f);

  // Pause between two deposit requests, seconds of game time. Designer-set, default 0.01.
  float addResourceInterval = 0.01f;
  // The building this site feeds. Set in the scene; without it the trigger logs the error
  // "No building set in $<object name> building trigger" when it starts and does nothing.
  engine::Ref<Building> building;

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The repeating request routine; ends only when stopped.
  engine::Routine Build();
  // Active exactly while the building's object is active in the hierarchy and the building is not
  // complete.
  void UpdateActiveState();

  // Whether the request routine runs (for tools and tests).
  bool IsBuilding() const { return static_cast<bool>(buildRoutine_); }

 private:
  void StopBuilding();

  engine::RoutineHandle buildRoutine_;
  bool wired_ = false;
};

}  // namespace frostpick
