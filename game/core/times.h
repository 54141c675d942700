#pragma once
#include <string>
#include <string_view>

#include "engine/tween/tween.h"

namespace frostpick {

// Named time scales: groups of objects that run slower or faster than the rest of the game read their
// frame delta through their group's name. A name never set has the factor 1. The table lives for the
// whole process; main thread only.
//
// SetTimeScale, DeltaTime and TweenTimeScale refuse an empty name with std::invalid_argument
// "Wrong name given" and leave the table as it was.
class Times {
 public:
  static constexpr std::string_view ID_PREFIX = "$TimeScaleTween-";

  // The factor of `name`, or 1; never adds the name.
  static float GetTimeScale(std::string_view name);
  static void SetTimeScale(std::string_view name, float ts);
  // The frame's game-time delta (already scaled by the global time scale) times the factor of `name`.
  static float DeltaTime(std::string_view name);
  // Animates the factor of `name` from where it stands when the tween starts (1 for a new name) to
  // `target` over `duration` seconds, on the default ease and clock. The tween's id is ID_PREFIX + name:
  // an earlier tween on the same name keeps running unless killed by that id.
  static engine::Tween TweenTimeScale(std::string_view name, float target, float duration);
};

}  // namespace frostpick
