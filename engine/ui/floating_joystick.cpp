/*
 * Turns the drag since the last press into a stick deflection. Update samples the pointer and
 * stores the result in input_, which the getters read; snapping happens only when an axis is read,
 * so the stored deflection stays unsnapped.
 */
#include "engine/ui/floating_joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/data/reflection.h"
#include "engine/input/input.h"

namespace engine {

void FloatingJoystick::Reflect(Fields<FloatingJoystick>& f) {
  f.Field("handleRange", &FloatingJoystick::handleRange)
      .Field("deadZone", &FloatingJoystick::deadZone)
      .Field("axisOptions", &FloatingJoystick::axisOptions)
      .Field("snapX", &FloatingJoystick::snapX)
      .Field("snapY", &FloatingJoystick::snapY);
}

void FloatingJoystick::Update() {
  const PointerState& p = Input::pointer();
  if (p.wentDown) {
    pressed_ = true;
    base_ = p.pressPosition;
  }
  // A pointer already down when the stick is enabled moves nothing, because only a fresh press
  // sets pressed_.
  if (!p.held || !pressed_) {
    pressed_ = false;
    input_ = Vector2(0.0f);
    return;
  }
  Vector2 offset = handleRange > 0 ? (p.position - base_) / handleRange : Vector2(0.0f);
  if (axisOptions == AxisOptions::Horizontal) offset.y = 0;
  if (axisOptions == AxisOptions::Vertical) offset.x = 0;
  const float length = glm::length(offset);
  // With handleRange 100, a drag of (150, 200) gives (1.5, 2), length 2.5, and is scaled back to
  // (0.6, 0.8).
  if (length > 1) offset /= length;
  input_ = length < deadZone || length == 0 ? Vector2(0.0f) : offset;
}

void FloatingJoystick::OnDisable() {
  pressed_ = false;
  input_ = Vector2(0.0f);
}

float FloatingJoystick::Snap(float value, bool horizontal) const {
  if (value == 0) return 0;
  // A deflection of (0.9, 0.3) is about 72 degrees from up, so Vertical() snaps to 0 and
  // Horizontal() to 1.
  if (axisOptions == AxisOptions::Both) {
    // Angle of the whole deflection from straight up, 0 to 180 degrees.
    const float angle = std::acos(std::clamp(input_.y / glm::length(input_), -1.0f, 1.0f)) * kRad2Deg;
    if (horizontal && (angle < 22.5f || angle > 157.5f)) return 0;
    if (!horizontal && angle > 67.5f && angle < 112.5f) return 0;
  }
  return value > 0 ? 1.0f : -1.0f;
}

float FloatingJoystick::Horizontal() const { return snapX ? Snap(input_.x, true) : input_.x; }
float FloatingJoystick::Vertical() const { return snapY ? Snap(input_.y, false) : input_.y; }

}  // namespace engine
