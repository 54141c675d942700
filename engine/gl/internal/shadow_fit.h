#pragma once
// Where the directional light's shadow map looks: an orthographic box around the part of the camera's
// view that gets shadows, snapped to whole shadow-map texels so shadows do not crawl as the camera moves.
#include "engine/core/math.h"
#include "engine/gl/draw_list.h"

namespace engine::gl {

// World to the light's clip space (depth in [-1, 1]) for a `mapSize` texel square map.
Matrix4x4 FitShadow(const CameraDesc& camera, const LightDesc& light, float aspect, int mapSize);

}  // namespace engine::gl
