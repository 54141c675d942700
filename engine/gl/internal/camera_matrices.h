#pragma once
// View and projection for the left-handed world (+x right, +y up, +z forward) in GL clip space.
#include "engine/core/math.h"
#include "engine/gl/draw_list.h"

namespace engine::gl {

// World to view: the camera at the origin looking down +z with +y up.
Matrix4x4 ViewMatrix(const Vector3& position, const Quaternion& rotation);
// View to clip for a vertical field of view in degrees and width/height `aspect`; depth maps to [-1, 1].
Matrix4x4 ProjectionMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
Matrix4x4 ViewProjection(const CameraDesc& camera, float aspect);
// Pixels of a width x height framebuffer, origin bottom-left, y up, to clip space.
Matrix4x4 ScreenProjection(int width, int height);

}  // namespace engine::gl
