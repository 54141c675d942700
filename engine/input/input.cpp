/*
 * Answers game code's questions about the pointer by looking up the current world's PointerDevice
 * on each call, so answers follow a change of world and show the last latched frame, not input fed
 * since.
 */
#include "engine/input/input.h"

namespace engine {

bool Input::GetMouseButton(int button) { return PointerDevice::Current().button(button); }
bool Input::GetMouseButtonDown(int button) { return PointerDevice::Current().buttonDown(button); }
bool Input::GetMouseButtonUp(int button) { return PointerDevice::Current().buttonUp(button); }
Vector3 Input::mousePosition() {
  const Vector2 p = PointerDevice::Current().state().position;
  return {p.x, p.y, 0.0f};
}
int Input::touchCount() { return PointerDevice::Current().touchCount(); }
const Touch& Input::GetTouch(int index) { return PointerDevice::Current().touch(index); }
const PointerState& Input::pointer() { return PointerDevice::Current().state(); }

}  // namespace engine
