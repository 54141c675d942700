#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/required_components.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/spline/spline.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick {

// A soft, jelly-like ring: a centre circle and `quality` rim circles (2D bodies) held by spring joints —
// centre to rim, centre to each rim circle's rest position, rim to the previous rim circle. Every frame
// the rim's world positions become the closed Spline on this object (draw it with a SplineRenderer),
// and each press of the primary pointer toggles between the big and the small size by tweening the
// springs' lengths over 0.3 s.
//
// The circles are children of the generator (named "Center" and "Point0", "Point1", ...) on layer 8.
// Rim circle 0 is at the top and they run clockwise. Generate() throws the old ring away first, along
// with any other children of the generator.
class BlobGenerator : public engine::MonoBehaviour {
 public:
  using RequiredComponents = engine::Requires<engine::Spline>;
  static void Reflect(engine::Fields<BlobGenerator>& f);

  // Runtime state (filled by Generate).
  engine::Ref<engine::Transform> center;
  std::vector<engine::Ref<engine::Transform>> points;
  std::vector<engine::Ref<engine::SpringJoint2D>> radialJoints;
  std::vector<engine::Ref<engine::SpringJoint2D>> outerRadialJoints;
  std::vector<engine::Ref<engine::SpringJoint2D>> hoopJoints;
  bool generated = false;
  bool shrinked = false;

  // Designer settings.
  int32_t quality = 10;  // rim circles (at least 3 make a ring; fewer are refused by Generate)
  float blobRadiusSmall = 0.3f;
  float blobRadiusBig = 1.0f;
  float pointRadius = 0.05f;
  float centerRadius = 0.1f;
  float centerDampingRatio = 0.03f;
  float centerFrequency = 10.0f;
  float pointDampingRatio = 0.03f;
  float pointFrequency = 10.0f;
  engine::PhysicsMaterial2D material;

  void Generate();
  void Clear();
  engine::Transform& CreateCircle(float radius, const engine::Vector3& pos);
  void ToggleSize();
  // The chord between two neighbouring rim circles: 2 × radius × sin(π / quality).
  static float CalculateSegmentSize(int quality, float radius);

  static constexpr float kToggleSeconds = 0.3f;
  static constexpr int kCircleLayer = 8;

  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Vector3> outline_;  // reused every frame
};

}  // namespace frostpick
