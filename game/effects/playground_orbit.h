#pragma once
#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick {

// Moves its object round an ellipse about where it started (local position), for showcases: a warp
// control point that wanders, a spline point that breathes.
class PlaygroundOrbit : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<PlaygroundOrbit>& f);  // "radius", "period", "phase"
  engine::Vector2 radius{0.5f, 0.5f};  // half axes in x and y, local units
  float period = 3;                    // seconds per turn (game time)
  float phase = 0;                     // turns, 0 to 1

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 home_{0.0f};
};

}  // namespace frostpick
