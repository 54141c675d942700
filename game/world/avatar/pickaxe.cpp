/*
 * Holds the pickaxe's level and guards its range: upgrading stops at the last level and loading
 * clamps, so the level can index the cost and multiplier tables directly.
 */
#include "game/world/avatar/pickaxe.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace frostpick {

void Pickaxe::Reflect(engine::Fields<Pickaxe>& f) { f.Progress("level", &Pickaxe::level_); }

void Pickaxe::Upgrade() {
  if (!CanBeUpgraded()) {
    engine::Log::Warning("Pickaxe " + gameObject().name() + " is at its last level and can't be upgraded");
    return;
  }
  ++level_;
}

std::string Pickaxe::GetDisplayText(int32_t index) const {
  if (index != 0) throw std::out_of_range("No text index");
  return std::to_string(UpgradeCost().Amount());
}

// Renaming the scene object changes this id, so a record saved under the old name no longer
// matches.
std::string Pickaxe::SerializedStateId() const { return gameObject().name(); }

void Pickaxe::OnAfterDeserialize() {
  // With nine levels, a loaded 12 becomes 8 and -1 becomes 0.
  const int32_t clamped = std::clamp(level_, int32_t{0}, kLevels - 1);
  if (clamped != level_) {
    engine::Log::Warning("Record '" + SerializedStateId() + "': level " + std::to_string(level_) +
                         " is outside 0.." + std::to_string(kLevels - 1) + ", using " + std::to_string(clamped));
    level_ = clamped;
  }
}

}  // namespace frostpick
