#pragma once
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

// Scene-wide lighting settings the renderer reads each frame: `World::Current().Subsystem<RenderSettings>()`.
class RenderSettings final : public WorldSubsystem {
 public:
  Color ambientLight{0.35f, 0.38f, 0.45f, 1};  // added to every lit surface, shadowed or not
  float shadowDistance = 40;   // world units in front of the camera that get shadows
  float shadowStrength = 0.6f; // 0: shadows do not darken, 1: shadowed surfaces get ambient only
};

}  // namespace engine
