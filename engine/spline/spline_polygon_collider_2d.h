#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/required_components.h"
#include "engine/physics/collider_2d.h"
#include "engine/spline/spline.h"

namespace engine {

// Fills the PolygonCollider2D on its object with the Spline's curve (local x–y, as sampled; repeated
// points dropped), in the late update whenever the spline changed. The collider then takes the new
// outline at the next physics step.
class SplinePolygonCollider2D final : public MonoBehaviour {
 public:
  using RequiredComponents = Requires<Spline, PolygonCollider2D>;

  void Refresh();
  void LateUpdate() override { Refresh(); }

 private:
  uint64_t filledVersion_ = 0;
  std::vector<Vector3> samples_;
  std::vector<Vector2> outline_;
};

}  // namespace engine
