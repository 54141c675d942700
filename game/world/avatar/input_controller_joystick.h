#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"

namespace engine {
class FloatingJoystick;
}

namespace frostpick {

// The same input surface as InputController over an on-screen FloatingJoystick: an alternative
// input source (the avatar reads InputController).
class InputControllerJoystick : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<InputControllerJoystick>& f);

  // The joystick read; when not set before Start, the first one in the loaded scenes is taken at
  // Start. Missing (none found, or destroyed): input reads zero and Enabled() false.
  engine::Ref<engine::FloatingJoystick> joystick;

  // Whether the joystick component is enabled; setting it enables or disables the joystick (a
  // disabled joystick reads zero).
  bool Enabled() const;
  void SetInputEnabled(bool enabled);

  // The joystick's values as it reports them: snapped to -1, 0, 1 when its axis snapping is on.
  float InputX() const;
  float InputY() const;
  // The joystick's direction (never snapped), each axis in [-1, 1].
  engine::Vector2 Input() const;

  void Start() override;
};

}  // namespace frostpick
