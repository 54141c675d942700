#pragma once
#include <concepts>

#include "engine/core/math.h"

namespace frostpick::Helpers::CameraTools {

// A camera as the viewport test needs it: world point -> viewport point (x, y from 0 to 1 across the
// visible area, z the distance in front of the camera).
template <class C>
concept ViewportCamera = requires(const C& c, const engine::Vector3& p) {
  { c.WorldToViewportPoint(p) } -> std::convertible_to<engine::Vector3>;
};

// Whether `point` (world) lies in front of the camera and within its viewport widened by `padding`
// (a fraction of the viewport) on every side; all limits strict.
template <ViewportCamera C>
bool IsInCameraViewport(const C& camera, const engine::Vector3& point, float padding = 0.0f) {
  const engine::Vector3 v = camera.WorldToViewportPoint(point);
  return v.z > 0.0f && v.x > -padding && v.x < 1.0f + padding && v.y > -padding && v.y < 1.0f + padding;
}

}  // namespace frostpick::Helpers::CameraTools
