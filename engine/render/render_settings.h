#pragma once
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

// Scene-wide lighting settings the renderer reads each frame: `World::Current().Subsystem<RenderSettings>()`.
class RenderSettings final : public WorldSubsystem {
 public:
  // Ambient light from two sides: the sky's (cool, on what faces up) and the snow's bounce (on what
  // faces down), blended by the surface's facing; added to every lit surface, shadowed or not.
  Color ambientLight{0.44f, 0.52f, 0.70f, 1};
  Color groundAmbientLight{0.50f, 0.52f, 0.60f, 1};
  // Distance fog toward the colour of the horizon, which the sky fades to from the camera's background.
  Color fogColor{0.85f, 0.91f, 0.99f, 1};
  float fogStart = 40;  // world units from the camera
  float fogEnd = 170;
  float shadowDistance = 40;   // world units in front of the camera that get shadows
  float shadowStrength = 0.6f; // 0: shadows do not darken, 1: shadowed surfaces get ambient only
};

}  // namespace engine
