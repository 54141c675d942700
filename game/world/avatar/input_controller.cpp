#include "game/world/avatar/input_controller.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_pointer_router.h"
#include "game/world/avatar/fullscreen_input_target.h"

namespace frostpick {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void InputController::Reflect(engine::Fields<InputController>& f) {
  f.Field("deadzone", &InputController::deadzone).Field("radiusPixels", &InputController::radiusPixels);
}

void InputController::Start() { dir_ = Vector2(0.0f); }

void InputController::Update() {
  if (Input::GetMouseButtonDown(0)) {
    // A press on a button or panel of the UI (the pause button, a menu) is the UI's, not a drag.
    start_ = Input::mousePosition();
    const engine::UIPointerRouter::Hit hit = engine::UIPointerRouter::Current().Raycast(Vector2(start_.x, start_.y));
    isDown_ = !hit || hit.object->GetComponent<FullscreenInputTarget>() != nullptr;
  }
  if (!Input::GetMouseButton(0)) {
    isDown_ = false;
    dir_ = Vector2(0.0f);
    return;
  }
  if (!isDown_ || !enabled_) {
    dir_ = Vector2(0.0f);
    return;
  }
  const Vector3 drag = Input::mousePosition() - start_;
  Vector2 offset(drag.x, drag.y);
  if (radiusPixels > 0) {
    offset /= radiusPixels;
  } else if (offset != Vector2(0.0f)) {
    // A radius of zero would divide by zero; its limit is full deflection along the drag.
    offset = glm::normalize(offset);
  }
  const float length = glm::length(offset);
  if (length > 1) offset /= length;
  dir_ = glm::length(offset) >= deadzone ? offset : Vector2(0.0f);
}

// Update no longer runs while disabled; a direction left behind would keep steering the avatar.
void InputController::OnDisable() {
  isDown_ = false;
  dir_ = Vector2(0.0f);
}

}  // namespace frostpick
