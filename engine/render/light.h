#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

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
};

}  // namespace engine
