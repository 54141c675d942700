#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;
class World;

enum class LightType { Directional, Point };

// A light for lit materials. A directional light shines along its transform's forward (+z) from
// infinitely far away; a point light shines from its position up to `range`.
class Light final : public Behaviour {
 public:
  // Designer fields: the members below, by name ("type": 0 directional, 1 point).
  static void Reflect(Fields<Light>& f);

  LightType type = LightType::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1;  // multiplies `color`
  float range = 10;     // world units; point lights only
  bool shadows = false;

  // The direction light travels (directional lights).
  Vector3 direction() const;

  // Lights that are enabled on active objects, in the order they became so (this world), so a drawing
  // pass finds the sun without searching the scene. Transient: do not keep the vector across frames.
  static const std::vector<Light*>& All();
  static const std::vector<Light*>& All(World& world);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
