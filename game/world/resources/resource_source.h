#pragma once
#include <cstdint>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "game/world/resources/resource.h"

namespace frostpick {

// Something in the world the pickaxe takes units from (an ice source). Full at start; every successful
// hit takes units, posts GameMessages::ResourceMined on the bus ("Mediator") and postpones regrowth.
// It regrows `restoreAmount` units every `restorePeriod` seconds, up to `initialAmount`: off-screen (the
// main camera's viewport with a 0.2 margin, checked every 0.5 s of game time) from `restoreStartTime`
// after the last hit, in view only once `inViewRestoreDelay` has passed since it, so that a screen
// that frames the whole field never runs out of ice while mined-out rocks still don't pop back under
// the player's eyes; they grow back a tick at a time (UpdateView after each).
// Sources are never destroyed by mining. Schedules run on game time.
class ResourceSource : public engine::MonoBehaviour {
 public:
  // Designer settings.
  ResourceType type = ResourceType::ICEBLOCK;  // what the source yields
  int32_t initialAmount = 10;                  // the amount at start and the cap for regrowth
  int32_t minePerHit = 1;                      // units per hit before the pickaxe's multiplier
  int32_t restoreAmount = 1;                   // units per regrowth tick
  int32_t restorePeriod = 1;                   // seconds between regrowth ticks
  int32_t restoreStartTime = 1;                // seconds from the last successful hit to the next tick
  float inViewRestoreDelay = 20;               // seconds from the last successful hit before regrowth in view

  static void Reflect(engine::Fields<ResourceSource>& f);

  int32_t Amount() const { return amount; }
  bool Empty() const { return amount == 0; }
  bool IsInCamera() const { return isInCamera_; }

  // Fills the source and starts the regrowth and view-check schedules.
  void Start() override;

  // Takes minePerHit × miningEfficiency units (nearest, halves to even), at most what is left. A hit
  // that would take nothing changes nothing, posts nothing and doesn't postpone regrowth.
  void Mine(float miningEfficiency);

  // View hooks. OnAmountUpdate enables the colliders of the source's own object while it holds units
  // and disables them when empty; nothing calls it by itself (scenes may bind it). UpdateView runs
  // after every change of the amount, OnHit after every successful hit; both do nothing here.
  virtual void OnAmountUpdate();
  virtual void UpdateView() {}
  virtual void OnHit() {}

 protected:
  int32_t amount = 0;

 private:
  void Restore();
  void CheckInCamera();
  void ScheduleRestore(double delaySeconds);

  bool isInCamera_ = false;
  double lastHitTime_ = -1e30;  // game seconds
};

}  // namespace frostpick
