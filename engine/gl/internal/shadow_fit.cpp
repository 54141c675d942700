#include "engine/gl/internal/shadow_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine::gl {

Matrix4x4 FitShadow(const CameraDesc& camera, const LightDesc& light, float aspect, int mapSize) {
  Vector3 dir = Normalized(light.direction);
  if (Magnitude(dir) == 0) dir = -vec::up;
  // A sphere around the slice [near, reach] of the view frustum: its radius depends only on the lens,
  // so the box keeps its size (and its texel grid) while the camera moves and turns.
  float reach = std::clamp(light.shadowDistance, camera.nearClip + 0.01f, camera.farClip);
  float halfHeight = reach * std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
  float halfWidth = halfHeight * std::max(aspect, 1e-4f);
  float radius = std::sqrt(reach * reach * 0.25f + halfHeight * halfHeight + halfWidth * halfWidth);
  Vector3 forward = camera.rotation * vec::forward;
  Vector3 center = camera.position + forward * (reach * 0.5f);

  Vector3 up = std::abs(dir.y) > 0.99f ? vec::forward : vec::up;
  Matrix4x4 lightRotation = glm::lookAtLH(Vector3(0.0f), dir, up);
  // Snap the centre in the light's plane to the texel grid.
  float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
  Vector3 local = Vector3(lightRotation * Vector4(center, 1.0f));
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  center = Vector3(glm::inverse(lightRotation) * Vector4(local, 1.0f));

  // Casters up to this far behind the sphere still throw shadows into it (tall things, the sky side).
  float behind = radius + 50.0f;
  Matrix4x4 view = glm::lookAtLH(center - dir * behind, center, up);
  Matrix4x4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, behind + radius);
  return projection * view;
}

}  // namespace engine::gl
