/*
 * Forwards the movement-input queries to an on-screen joystick and keeps no input state of its
 * own. Start fills the reference only when the scene left it unset, and each query tests it again,
 * so a joystick destroyed during play turns into zero input.
 */
#include "game/world/avatar/input_controller_joystick.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/floating_joystick.h"

namespace frostpick {

using engine::FloatingJoystick;

void InputControllerJoystick::Reflect(engine::Fields<InputControllerJoystick>& f) {
  f.Field("joystick", &InputControllerJoystick::joystick);
}

void InputControllerJoystick::Start() {
  if (!joystick) joystick = engine::FindObjectOfType<FloatingJoystick>();
  if (!joystick)
    engine::Log::Warning("InputControllerJoystick on \"" + gameObject().name() +
                         "\": no FloatingJoystick in the scene; its input reads zero");
}

bool InputControllerJoystick::Enabled() const { return joystick && joystick->enabled(); }

void InputControllerJoystick::SetInputEnabled(bool enabled) {
  // Without a joystick the request is dropped, not remembered for one assigned later.
  if (joystick) joystick->SetEnabled(enabled);
}

float InputControllerJoystick::InputX() const { return joystick ? joystick->Horizontal() : 0.0f; }
float InputControllerJoystick::InputY() const { return joystick ? joystick->Vertical() : 0.0f; }
engine::Vector2 InputControllerJoystick::Input() const {
  return joystick ? joystick->direction() : engine::Vector2(0.0f);
}

}  // namespace frostpick
