/*
 * Writes one of six label texts, chosen by index. The current level's texts come from the manager
 * found at start, the figures from the saved values of the level tried last, and case 2 looks that
 * saved index up in the manager's list. GetDisplayText runs WriteDisplayTextN, so both give the
 * same text.
 */
#include "game/gamestate/screens/level_info_text.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/find.h"
#include "game/gamestate/levels/level_flow_controller.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/core/text_compose.h"
#include "game/persistence/persist.h"

namespace frostpick {

using Persistence::Persist;

void LevelInfoText::Start() { manager_.Reset(engine::FindObjectOfType<LevelManager>()); }

std::string LevelInfoText::GetDisplayText(int32_t index) const {
  return TextCompose::Composed([&](std::string& out) { WriteDisplayTextN(index, out); });
}

void LevelInfoText::WriteDisplayTextN(int32_t index, std::string& out) const {
  const int32_t last = Persist::LastTriedLevel();
  // Cleared first, because several cases return without writing and others append.
  out.clear();
  switch (index) {
    case 0:
      if (manager_ && manager_->Current()) out.assign(manager_->Current()->displayName);
      return;
    case 1:
      if (manager_ && manager_->Current()) {
        out.assign("LEVEL ");
        TextCompose::AppendDecimal(out, int64_t{manager_->CurrentIndex()} + 1);
      }
      return;
    case 2:
      // The saved index is checked at both ends before it is used on the list.
      if (manager_ && manager_->levels && last >= 0 && last < manager_->levels->Length())
        if (const auto& level = (*manager_->levels)[last]) out.assign(level->displayName);
      return;
    case 3: return TextCompose::AppendDecimal(out, Persist::GetLevelValue(LevelFlowController::kIceMined, last, 0));
    case 4: return TextCompose::AppendDecimal(out, Persist::GetLevelValue(LevelFlowController::kGoldEarned, last, 0));
    case 5: {
      const float seconds = Persist::GetLevelValue(LevelFlowController::kPlayTime, last, 0.0f);
      // Negative and non-finite times count as 0, and fractions are dropped: 125.9 becomes 125 and
      // reads 2:05.
      const long whole = std::isfinite(seconds) && seconds > 0 ? std::lround(std::floor(seconds)) : 0;
      char text[32];
      std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
      out.assign(text);
      return;
    }
    default: throw std::out_of_range("LevelInfoText has no text " + std::to_string(index));
  }
}

}  // namespace frostpick

