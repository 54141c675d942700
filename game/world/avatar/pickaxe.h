#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "game/core/display_text.h"
#include "game/persistence/serializable_state.h"
#include "game/world/resources/resource.h"
#include "game/world/resources/upgradable.h"

namespace frostpick {

// The avatar's pickaxe: nine levels, each with a mining multiplier and the gold it costs to leave it.
// The smithy withdraws UpgradeCost() and calls Upgrade while CanBeUpgraded().
//
// Saved record (id: the name of its scene object): {"level":N}. A loaded level outside 0..8 is clamped
// into that range with a warning, so the tables are never read out of bounds.
class Pickaxe : public engine::MonoBehaviour,
                public Persistence::ISerializableState,
                public IHasDisplayTextN,
                public IUpgradable {
 public:
  static constexpr int32_t kLevels = 9;
  static constexpr std::array<float, kLevels> miningEfficiencyMult{1.0f, 1.3f, 1.6f, 2.0f, 2.5f,
                                                                   3.0f, 3.5f, 4.0f, 5.0f};
  static constexpr std::array<int32_t, kLevels> upgradeCosts{50, 100, 220, 410, 750, 1200, 2000, 3100, 5700};

  static void Reflect(engine::Fields<Pickaxe>& f);

  // 0 for a new game, at most kLevels - 1.
  int32_t Level() const { return level_; }
  float MiningEfficiencyMultiplier() const { return miningEfficiencyMult[Index()]; }
  bool CanBeUpgraded() const override { return level_ < kLevels - 1; }
  // Gold needed to leave the current level (the last level still reports its entry, 5700).
  Resource UpgradeCost() const override { return Resource(ResourceType::GOLD, upgradeCosts[Index()]); }
  // One level up. At the last level nothing changes and a warning is logged.
  void Upgrade() override;

  // Index 0: UpgradeCost's amount in decimal digits. Any other index throws std::out_of_range
  // "No text index".
  std::string GetDisplayText(int32_t index) const override;

  std::string SerializedStateId() const override;
  void OnBeforeSerialize() override {}
  void OnAfterDeserialize() override;

 private:
  std::size_t Index() const { return static_cast<std::size_t>(level_); }

  int32_t level_ = 0;
};

}  // namespace frostpick
