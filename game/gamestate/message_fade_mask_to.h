#pragma once
#include "game/core/message.h"

namespace frostpick::GUI {

// Asks every fullscreen mask on the bus to fade. Plain value made by the poster.
struct Message_FadeMaskTo : Helpers::Message {
  float targetValue = 0;  // the opacity to reach: 1 covers the screen, 0 uncovers it
  float duration = 0;     // seconds; 0 or less: each mask's own defaultDuration (never instant)

  Message_FadeMaskTo() = default;
  Message_FadeMaskTo(float targetValue_, float duration_) : targetValue(targetValue_), duration(duration_) {}
};

}  // namespace frostpick::GUI
