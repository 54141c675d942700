#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick {

// The drag input that steers the avatar: press anywhere on the screen and drag; the drag from the
// press point, over `radiusPixels`, is the direction and strength. Reads the primary pointer (mouse
// button 0 or the first touch) in Update.
//
// Directions: x is screen right, y is screen up; a length of 0 or in [deadzone, 1].
class InputController : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<InputController>& f);

  // Designer settings.
  float deadzone = 0;        // shorter directions count as no input (0 to 1)
  float radiusPixels = 150;  // drag in screen pixels for full deflection; 0 or less: any drag is full

  // While false the direction stays zero (the press is still tracked, so the drag resumes from its
  // own press point when input is enabled again). Default true. Not the component's own enabled
  // flag: a disabled component stops reading the pointer and reads zero.
  bool Enabled() const { return enabled_; }
  void SetInputEnabled(bool enabled) { enabled_ = enabled; }

  float InputX() const { return dir_.x; }
  float InputY() const { return dir_.y; }
  engine::Vector2 Input() const { return dir_; }

  // A press that began while this component was watching is still held.
  bool IsDown() const { return isDown_; }
  // Screen position of that press in pixels (bottom-left origin, z = 0).
  engine::Vector3 PressStart() const { return start_; }
  // The current direction, written each frame in Update (same as Input()).
  engine::Vector2 Dir() const { return dir_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool enabled_ = true;
  bool isDown_ = false;
  engine::Vector3 start_{0.0f};
  engine::Vector2 dir_{0.0f};
};

}  // namespace frostpick
