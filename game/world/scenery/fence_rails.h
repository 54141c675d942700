#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/prefab.h"
#include "engine/data/reflection.h"

namespace frostpick {

// A field's fence drawn as wooden rails on posts. The fence object keeps the plain layout a level gives
// it — a box from the ground up, its scale its length, height and thickness, its collider that box —
// and this fills the box's length with copies of `sectionPrefab`, one fence section of `sectionLength`
// metres along its +x each, standing on the box's floor along its middle. Sections are stretched or
// squeezed to fill the length with a whole number of them (by at most a quarter once the fence is two
// sections long), and counter the box's scale otherwise, so posts stay square whatever the box's size.
// The fence runs along the box's longer horizontal side. Made once, at Start.
class FenceRails : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<FenceRails>& f);

  // The section: a model whose first post stands at its origin and whose rails reach sectionLength
  // along +x (where the next section's first post stands).
  engine::Prefab sectionPrefab;
  // Metres of fence one section spans unstretched; at least 0.1.
  float sectionLength = 12.0f;

  // Where one section goes, in the fence object's own space.
  struct Section {
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
    engine::Vector3 localScale;
  };
  // The sections that fill a box of `boxScale` (the object's local scale); none for a box without
  // length, height or thickness, and at most kMostSections (longer boxes get longer sections).
  static constexpr int kMostSections = 1000;
  static std::vector<Section> Layout(const engine::Vector3& boxScale, float sectionLength);

  void Start() override;
};

}  // namespace frostpick
