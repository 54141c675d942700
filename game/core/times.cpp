#include "game/core/times.h"

#include <map>
#include <stdexcept>

#include "engine/core/time.h"
#include "game/core/world_state.h"

namespace frostpick {

namespace {

using TimeScaleTable = std::map<std::string, float, std::less<>>;

// One world's scales: slowing one game's clock leaves another's alone.
TimeScaleTable& TimeScales() { return Helpers::WorldState<TimeScaleTable>::Current(); }

void CheckName(std::string_view name) {
  if (name.empty()) throw std::invalid_argument("Wrong name given");
}

}  // namespace

float Times::GetTimeScale(std::string_view name) {
  const auto& scales = TimeScales();
  auto it = scales.find(name);
  return it == scales.end() ? 1.0f : it->second;
}

void Times::SetTimeScale(std::string_view name, float ts) {
  CheckName(name);
  auto& scales = TimeScales();
  auto it = scales.find(name);
  if (it == scales.end()) scales.emplace(std::string(name), ts);
  else it->second = ts;
}

float Times::DeltaTime(std::string_view name) {
  CheckName(name);
  return engine::Time::deltaTime() * GetTimeScale(name);
}

engine::Tween Times::TweenTimeScale(std::string_view name, float target, float duration) {
  CheckName(name);
  auto& scales = TimeScales();
  if (scales.find(name) == scales.end()) scales.emplace(std::string(name), 1.0f);
  // Map nodes never move, so the tween may hold the factor's address for as long as it runs: the table
  // is never cleared.
  float* factor = &scales.find(name)->second;
  engine::Tween tween = engine::Tween::To([factor] { return *factor; }, [factor](float v) { *factor = v; }, target, duration);
  tween.SetId(std::string(ID_PREFIX) + std::string(name));
  return tween;
}

}  // namespace frostpick
