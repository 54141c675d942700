/*
 * Builds the matrices that carry world points through the camera's view to clip space, and
 * framebuffer pixels straight to it. Lens values and sizes are clamped rather than refused, so a
 * zero aspect or an empty window causes no division by zero.
 */
#include "engine/gl/internal/camera_matrices.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine::gl {

Matrix4x4 ViewMatrix(const Vector3& position, const Quaternion& rotation) {
  // The camera's own frame is already left-handed, so the view is the inverse of its placement.
  Matrix4x4 placement = glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::inverse(placement);
}

Matrix4x4 ProjectionMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
  float fov = std::clamp(fieldOfViewDegrees, 1.0f, 179.0f) * kDeg2Rad;
  float nearZ = std::max(nearClip, 1e-4f);
  // Depth mapping divides by far minus near, so far is kept beyond near: 0.5 and 0.2 become 0.5
  // and 0.5005.
  float farZ = std::max(farClip, nearZ * 1.001f);
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearZ, farZ);
}

Matrix4x4 ViewProjection(const CameraDesc& camera, float aspect) {
  return ProjectionMatrix(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
         ViewMatrix(camera.position, camera.rotation);
}

Matrix4x4 ScreenProjection(int width, int height) {
  return glm::ortho(0.0f, static_cast<float>(std::max(width, 1)), 0.0f, static_cast<float>(std::max(height, 1)),
                    -1.0f, 1.0f);
}

}  // namespace engine::gl
