/*
 * Keeps the named values shown by the overlay in one list per world, and smooths the frame time
 * per component. A reader calls UpdateCustomValues before GetCustomValuesText, because building
 * the text does not check expiry.
 */
#include "game/publisher/fps_display.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/core/world_state.h"

namespace frostpick::Helpers {

namespace {

using CustomValues = std::vector<std::pair<std::string, FPSDisplay::CustomValue>>;

// One world's values: the overlay of one game shows what that game published.
CustomValues& Values() { return WorldState<CustomValues>::Current(); }

}  // namespace

const std::vector<std::pair<std::string, FPSDisplay::CustomValue>>& FPSDisplay::CustomValues() { return Values(); }

// Moves a tenth of the way to the newest frame time: from 0, two frames of 0.02 give 0.002, then
// 0.0038.
void FPSDisplay::Update() { deltaTime_ += (engine::Time::unscaledDeltaTime() - deltaTime_) * 0.1f; }

void FPSDisplay::AddOrReplaceText(std::string_view name, std::string text, float duration) {
  auto& values = Values();
  // Erasing first keeps names unique and moves a republished value to the end.
  std::erase_if(values, [name](const auto& entry) { return entry.first == name; });
  values.emplace_back(std::string(name), CustomValue{std::move(text), duration, engine::Time::timeSinceLevelLoad()});
}

void FPSDisplay::UpdateCustomValues() {
  const float now = engine::Time::timeSinceLevelLoad();
  // Stamped at 10 for 2 seconds, an entry survives at exactly 12.
  std::erase_if(Values(), [now](const auto& entry) { return entry.second.timestamp + entry.second.duration < now; });
}

std::string FPSDisplay::GetCustomValuesText() {
  std::string text;
  for (const auto& [name, v] : Values()) {
    if (!text.empty()) text += '\n';
    text += name;
    text += ": ";
    text += v.value;
  }
  return text;
}

}  // namespace frostpick::Helpers

