/*
 * Runs a building's ice store: it fills during play, gets a lump at load for the time away, and
 * empties into the rucksack when the avatar interacts. Production, hand-over and away credit all
 * change the stock through SetStock, so listeners hear of each. Capacity and price come from the
 * upgrade sequence made in Awake, which therefore has to run before anything that asks for them.
 */
#include "game/buildings/fridge_building.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "game/core/rounding.h"
#include "game/core/text_compose.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {
namespace {
// GenerateResources adds the full per-second rate at each step without scaling it, so another step
// length would change the real rate.
constexpr float kProductionStepSeconds = 1.0f;
}  // namespace

void FridgeBuilding::Reflect(engine::Fields<FridgeBuilding>& f) {
  f.Field("generateResourcesPerSecond", &FridgeBuilding::generateResourcesPerSecond)
      .Progress("resourceStoredInFridge", &FridgeBuilding::resourceStoredInFridge_)
      .Progress("timestamp", &FridgeBuilding::timestamp_)
      .Progress("upgradeLevel", &FridgeBuilding::upgradeLevel_);
}

void FridgeBuilding::Awake() {
  // Made at creation, not at start: the load, which may come before this fridge starts, reads it.
  upgradeSequence_ = std::make_unique<FridgeUpgradeSequence>(*this);
  Building::Awake();
}

void FridgeBuilding::Start() {
  // Ends a routine that may already be running, since two at once would double the production.
  StopAllCoroutines();
  OnDisabled.Add(this, &FridgeBuilding::StopProduction);
  OnEnabled.Add(this, &FridgeBuilding::RestartProduction);
  StartCoroutine(GenerateResources());
}

void FridgeBuilding::StopProduction() { StopAllCoroutines(); }

void FridgeBuilding::RestartProduction() {
  // Stopping first keeps it to one routine even if the building reports being enabled twice in a
  // row. The new routine begins with a full wait, so a second cut short by the pause yields
  // nothing.
  StopAllCoroutines();
  StartCoroutine(GenerateResources());
}

int64_t FridgeBuilding::GetTimestamp() { return engine::WallClock::Current().NowSeconds(); }

engine::Routine FridgeBuilding::GenerateResources() {
  for (;;) {
    co_await engine::WaitForSeconds(kProductionStepSeconds);
    // The routine also ticks for an unfinished building, so completion needs no listener:
    // production begins at the first tick that finds it complete.
    if (!Complete()) continue;
    // Summed in 64 bits because stock plus rate could overflow 32. With stock 95, rate 10 and
    // capacity 100, next is 105 and the stock becomes 100; a negative rate stops at 0.
    const int64_t next = static_cast<int64_t>(resourceStoredInFridge_) + generateResourcesPerSecond;
    SetStock(static_cast<int32_t>(std::clamp<int64_t>(next, 0, FridgeCapacity())));
  }
}

void FridgeBuilding::SetStock(int32_t stock) {
  resourceStoredInFridge_ = stock;
  OnStoredResourceAmountChange.Invoke(resourceStoredInFridge_);
}

void FridgeBuilding::InteractStart() {
  if (resourceStoredInFridge_ <= 0) return;
  auto* rucksack = engine::FindObjectOfType<RucksackController>();
  if (!rucksack) {
    // Keep the stock rather than hand it to nobody.
    engine::Log::Warning("Fridge '" + gameObject().name() + "': no RucksackController in the scene to take its ice");
    return;
  }
  // The stock is handed over before it is cleared, as the amount is read from the same field.
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, resourceStoredInFridge_));
  SetStock(0);
}

void FridgeBuilding::Upgrade() {
  if (upgradeLevel_ >= FridgeUpgradeSequence::maxLevel) {
    engine::Log::Warning("Fridge '" + gameObject().name() + "' is at its last level and can't be upgraded");
    return;
  }
  ++upgradeLevel_;
  // The sequence gets the new level before the event fires, so listeners that ask for capacity or
  // price find it already set.
  upgradeSequence_->SetLevel(upgradeLevel_);
  onBuildingUpgrade_.Invoke();
}

std::string FridgeBuilding::DisplayText1() const {
  return TextCompose::Composed([&](std::string& out) { WriteDisplayText3(0, out); });
}
std::string FridgeBuilding::DisplayText2() const { return std::to_string(UpgradeCost().Amount()); }
std::string FridgeBuilding::DisplayText3() const { return "GOLD"; }

void FridgeBuilding::WriteDisplayText3(int32_t index, std::string& out) const {
  // Unlike WriteDisplayTextN, this doesn't throw for an unknown index: whatever is not 0 or 1
  // gives the third text.
  if (index == 0) TextCompose::WriteRatio(out, "ICE BLOCKS\n", resourceStoredInFridge_, FridgeCapacity());
  else out = index == 1 ? DisplayText2() : DisplayText3();
}

std::string FridgeBuilding::GetDisplayText(int32_t index) const {
  return TextCompose::Composed([&](std::string& out) { WriteDisplayTextN(index, out); });
}

void FridgeBuilding::WriteDisplayTextN(int32_t index, std::string& out) const {
  switch (index) {
    case 0:
      return TextCompose::WriteRatio(out, "ICE\n", resourceStoredInFridge_, FridgeCapacity());
    case 1:
      out = DisplayText2();
      return;
    case 2:
      out = DisplayText3();
      return;
    case 3:
      return TextCompose::WriteRatio(out, "BUILD\n", resourcesAdded, resourceCost);
    default:
      throw std::out_of_range("No display text with index " + std::to_string(index));
  }
}

void FridgeBuilding::OnBeforeSerialize() {
  Building::OnBeforeSerialize();
  // Stamping an earlier time would credit the set-back span again once the clock is put right.
  timestamp_ = std::max(timestamp_, GetTimestamp());
}

void FridgeBuilding::OnAfterDeserialize() {
  // Has to come first, because the Complete() check below relies on the completion state this hook
  // restores.
  Building::OnAfterDeserialize();
  const std::string id = SerializedStateId();
  if (upgradeLevel_ < 0 || upgradeLevel_ > FridgeUpgradeSequence::maxLevel) {
    const int32_t clamped = std::clamp(upgradeLevel_, int32_t{0}, FridgeUpgradeSequence::maxLevel);
    engine::Log::Warning("Fridge '" + id + "': saved upgradeLevel " + std::to_string(upgradeLevel_) +
                         " is outside 0.." + std::to_string(FridgeUpgradeSequence::maxLevel) + "; using " +
                         std::to_string(clamped));
    upgradeLevel_ = clamped;
  }
  // Checked here and not left to the credit below, because an unfinished fridge returns before
  // that and would keep the bad value.
  if (resourceStoredInFridge_ < 0 || resourceStoredInFridge_ > FridgeCapacity()) {
    const int32_t clamped = std::clamp(resourceStoredInFridge_, int32_t{0}, FridgeCapacity());
    engine::Log::Warning("Fridge '" + id + "': saved resourceStoredInFridge " +
                         std::to_string(resourceStoredInFridge_) + " is outside 0.." +
                         std::to_string(FridgeCapacity()) + "; using " + std::to_string(clamped));
    resourceStoredInFridge_ = clamped;
  }
  // Cleared before the early return, so that a repeated load can't report the credit of the one
  // before.
  awayCredit_ = 0;
  awaySeconds_ = 0;
  if (!Complete()) return;
  const int64_t now = GetTimestamp();
  // Beyond this a hand-edited stamp can only fill the fridge anyway; the cap keeps the sums in range.
  constexpr int64_t kLongestAway = int64_t{1} << 31;
  // Compares before subtracting, since a hugely negative stamp would overflow now - timestamp_.
  // With elapsed held to 2^31, its product with a 32-bit rate stays below 2^62.
  int64_t elapsed = timestamp_ < now - kLongestAway ? kLongestAway : now - timestamp_;
  if (elapsed < 0) {
    // The clock was set back since the save: that time never passed here, and no credit may take ice.
    engine::Log::Warning("Fridge '" + id + "': saved timestamp " + std::to_string(timestamp_) +
                         " is later than now (" + std::to_string(now) +
                         "); the clock was set back, nothing is credited for the time away");
    elapsed = 0;
  }
  // The product in 64 bits, then through single precision as the formula has it; a rate below 0
  // credits nothing.
  const int64_t product = static_cast<int64_t>(std::max(generateResourcesPerSecond, 0)) * elapsed;
  const double gain = Helpers::RoundHalfToEven(static_cast<float>(product));
  // The cap is applied in double, before narrowing, because the gain can be far beyond 32 bits. At
  // rate 10, 60 seconds away gain 600: with stock 20 and capacity 100 the stock becomes 100 and
  // the credit 80. After 5 seconds it would be 70 and 50.
  const double stock = std::min<double>(FridgeCapacity(), static_cast<double>(resourceStoredInFridge_) + gain);
  awaySeconds_ = elapsed;
  // Taken before SetStock, which overwrites the old stock that the difference needs.
  awayCredit_ = std::max(0, static_cast<int32_t>(stock) - resourceStoredInFridge_);
  SetStock(static_cast<int32_t>(stock));
}

}  // namespace frostpick
