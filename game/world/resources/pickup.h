#pragma once
#include "engine/core/mono_behaviour.h"

namespace engine {
class Collider;
}

namespace frostpick {

// Base of anything the avatar collects by touching it: a trigger collider on the same object (or on a
// child moving with its body) reports the touch. Only colliders whose object is on the layer named
// "Player" collect, and a pickup collects at most once, however many of the avatar's colliders enter it
// and however often.
class Pickup : public engine::MonoBehaviour {
 public:
  // The trigger-entry handler: ignores other layers and every touch after the first, else marks the
  // pickup taken and calls OnPickup.
  void OnTriggerEnter(engine::Collider& other) override;

  bool PickedUp() const { return pickedUp; }

 protected:
  // What collecting does; `other` is the touching collider. The base does nothing.
  virtual void OnPickup(engine::Collider& other);

  // Set before OnPickup runs, so a touch that arrives while OnPickup is still busy (or after it failed
  // half-way) can't collect a second time. Runtime state only: a copy of a pickup starts untaken.
  bool pickedUp = false;
};

}  // namespace frostpick
