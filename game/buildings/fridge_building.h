#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/data/reflection.h"
#include "engine/routine/routine.h"
#include "game/buildings/building.h"
#include "game/buildings/fridge_upgrade_sequence.h"
#include "game/buildings/interactive_building.h"
#include "game/buildings/upgradable_building.h"
#include "game/core/display_text.h"

namespace frostpick {

// A building that, once complete, makes ice by itself: `generateResourcesPerSecond` blocks every second
// of game time up to its capacity, and at load a lump for the wall-clock time since the last save. The
// avatar entering its InteractiveTrigger takes the whole stock into the rucksack. Its levels (0 to 10,
// bought with gold through an UpgradeContextMenu) raise the capacity along FridgeUpgradeSequence.
//
// Saved record (id: the object's name): the Building members, then "generateResourcesPerSecond"
// (designer setting), "resourceStoredInFridge", "timestamp" (whole seconds since 1970 UTC at the last
// save) and "upgradeLevel". On load a level outside 0..10 and a stock outside 0..capacity are clamped
// with a warning. A stamp later than now (the clock was set back) credits nothing and is warned about;
// saves keep that stamp until the clock passes it, so putting the clock right again credits no time
// that never passed.
//
// Texts: DisplayText1 "ICE BLOCKS\n<stock>/<capacity>", DisplayText2 the next level's price,
// DisplayText3 "GOLD"; GetDisplayText 0 "ICE\n<stock>/<capacity>", 1 the price, 2 "GOLD",
// 3 "BUILD\n<added>/<cost>".
class FridgeBuilding : public Building,
                       public IInteractiveBuilding,
                       public IHasDisplayText3,
                       public IUpgradableBuilding,
                       public IHasDisplayTextN {
 public:
  static void Reflect(engine::Fields<FridgeBuilding>& f);

  // Designer setting, default 10.
  int32_t generateResourcesPerSecond = 10;

  // The new stock: after every production step, after the credit for time away and at a hand-over.
  engine::Event<int32_t> OnStoredResourceAmountChange;
  // Declared for designers; nothing fires it.
  engine::Event<> OnFridgeEmptied;

  void Awake() override;
  void Start() override;

  int32_t ResourcesStoredInFridge() const { return resourceStoredInFridge_; }
  int32_t FridgeCapacity() const { return upgradeSequence_->CurrentFridgeCapacity(); }
  int64_t Timestamp() const { return timestamp_; }
  const FridgeUpgradeSequence& UpgradeSequence() const { return *upgradeSequence_; }

  // What the last load credited for the time away (after the capacity's cap) and how long that time
  // was, in whole seconds; 0 and 0 before a load, for an unfinished fridge or a clock set back.
  int32_t AwayCredit() const { return awayCredit_; }
  int64_t AwaySeconds() const { return awaySeconds_; }

  // Whole seconds since 1970-01-01 00:00 UTC now, from the world's wall clock.
  static int64_t GetTimestamp();
  // The production routine: every second of game time, a complete fridge adds its rate, capped.
  engine::Routine GenerateResources();

  // IInteractiveBuilding: entering hands the whole stock to the scene's rucksack.
  void InteractStart() override;
  void InteractStay() override {}
  void InteractStop() override {}

  // IUpgradableBuilding.
  int32_t UpgradeLevel() const override { return upgradeLevel_; }
  bool CanBeUpgraded() const override { return upgradeSequence_->CanBeUpgraded(); }
  Resource UpgradeCost() const override { return upgradeSequence_->CurrentUpgradeCost(); }
  engine::Event<>& OnBuildingUpgrade() override { return onBuildingUpgrade_; }
  // One level up, then OnBuildingUpgrade. Takes no price. At the last level nothing changes and a
  // warning is logged (the tables end there).
  void Upgrade() override;

  std::string DisplayText1() const override;
  std::string DisplayText2() const override;
  std::string DisplayText3() const override;
  void WriteDisplayText3(int32_t index, std::string& out) const override;
  // Throws std::out_of_range "No display text with index <index>" outside 0..3.
  std::string GetDisplayText(int32_t index) const override;
  void WriteDisplayTextN(int32_t index, std::string& out) const override;

  // Building's hook (completion, visuals), the range checks, then the credit for time away.
  void OnAfterDeserialize() override;
  // Stamps the present time, unless the stored stamp is later (the clock was set back).
  void OnBeforeSerialize() override;

 private:
  void SetStock(int32_t stock);
  void RestartProduction();
  void StopProduction();

  int32_t resourceStoredInFridge_ = 0;
  int64_t timestamp_ = 0;
  int32_t upgradeLevel_ = 0;
  int32_t awayCredit_ = 0;
  int64_t awaySeconds_ = 0;

  std::unique_ptr<FridgeUpgradeSequence> upgradeSequence_;
  engine::Event<> onBuildingUpgrade_;
};

}  // namespace frostpick
