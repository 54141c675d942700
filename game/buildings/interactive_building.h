#pragma once

namespace frostpick {

// A building that reacts to the avatar's presence in its InteractiveTrigger: entering, every physics
// step inside, leaving (and the trigger going away).
class IInteractiveBuilding {
 public:
  virtual ~IInteractiveBuilding() = default;
  virtual void InteractStart() = 0;
  virtual void InteractStay() = 0;
  virtual void InteractStop() = 0;
};

}  // namespace frostpick
