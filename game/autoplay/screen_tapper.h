#pragma once
#include <optional>
#include "engine/core/math.h"

namespace engine {
class Button;
class PointerDevice;
}
namespace frostpick::Autoplay {

// How the built-in player gets through the main menu and the end screen: as a person would, it looks
// at a screen for a moment, taps it (press, and release in the next frame) and gives the screen time
// to change before it taps again. It presses only the primary pointer, in the middle of the screen,
// where neither screen has a button.
class ScreenTapper {
 public:
  struct Settings {
    int lookFrames = 45;   // frames a new screen is looked at before the tap
    int retryFrames = 90;  // frames after a tap before the same screen is tapped again
  };

  explicit ScreenTapper(engine::PointerDevice& pointer) : ScreenTapper(pointer, Settings{}) {}
  ScreenTapper(engine::PointerDevice& pointer, Settings settings) : pointer_(pointer), settings_(settings) {}

  // Call before each frame: releases a tap made the frame before; then, when a menu or end screen
  // is showing (its controller active), counts down and taps. Returns whether a screen is showing.
  bool BeforeFrame();

  int Taps() const { return taps_; }

  // Where a canvas button's middle is on the screen (pixels, bottom-left origin); none for a button
  // that is missing or can't be pressed.
  static std::optional<engine::Vector2> ButtonMiddle(const engine::Button* button);

 private:
  engine::PointerDevice& pointer_;
  Settings settings_;
  engine::Vector2 point_{0.0f};
  bool pressed_ = false;
  bool onScreen_ = false;
  int wait_ = 0;
  int taps_ = 0;
};

}  // namespace frostpick::Autoplay
