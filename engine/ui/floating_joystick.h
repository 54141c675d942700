#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"

namespace engine {

template <class T>
class Fields;

// An on-screen stick that appears where the primary pointer goes down (anywhere on the screen, UI or
// not) and follows the drag within `handleRange` pixels. Reads the pointer in Update, early
// (kExecutionOrder), so behaviours that read it in their own Update see this frame's value.
class FloatingJoystick final : public MonoBehaviour {
 public:
  // Designer fields "handleRange", "deadZone", "axisOptions" (0 both, 1 horizontal, 2 vertical),
  // "snapX", "snapY".
  static void Reflect(Fields<FloatingJoystick>& f);
  static constexpr int kExecutionOrder = -1000;
  enum class AxisOptions { Both, Horizontal, Vertical };

  float handleRange = 100;  // pixels of drag for full deflection (the knob's travel)
  float deadZone = 0;       // a deflection shorter than this reads as none (0 to 1)
  AxisOptions axisOptions = AxisOptions::Both;
  // Horizontal() / Vertical() report -1, 0 or 1: the direction snapped to the nearest of eight
  // (a snapped axis reads 0 within 22.5° of the other axis).
  bool snapX = false;
  bool snapY = false;

  // Deflection, each axis in [-1, 1], length at most 1; zero while not pressed. Not snapped.
  Vector2 direction() const { return input_; }
  float Horizontal() const;
  float Vertical() const;
  bool pressed() const { return pressed_; }
  // Where the stick's base and knob are drawn, in pixels (bottom-left origin). Meaningful while pressed.
  Vector2 basePosition() const { return base_; }
  Vector2 knobPosition() const { return base_ + input_ * handleRange; }

  void Update() override;
  void OnDisable() override;

 private:
  float Snap(float value, bool horizontal) const;
  Vector2 input_{0.0f};
  Vector2 base_{0.0f};
  bool pressed_ = false;
};

}  // namespace engine
