#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "game/core/mediator.h"

namespace frostpick::Helpers {

// Base of components that talk to the bus. Its creation step (Awake) finds the Mediator on the active
// scene object named "Mediator"; subclasses that override Awake call this one first and subscribe
// later, as a rule when they start.
//
// Errors of the creation step (the engine logs them and the component is left without a bus):
//   "Add Mediator object to scene before using MediatorMonoBehaviour"
//   "Add Mediator component to Mediator game object before using MediatorMonoBehaviour"
class MediatorMonoBehaviour : public engine::MonoBehaviour {
 public:
  void Awake() override;

 protected:
  // Weak: reads as empty once the bus's object has been destroyed.
  engine::Ref<Mediator> mediator;
};

}  // namespace frostpick::Helpers
