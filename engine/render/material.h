#pragma once
#include <string>

#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

// How a surface is shaded. A plain value shared through std::shared_ptr by the renderers that use it;
// Renderer::material() gives a renderer its own copy before it is changed.
// Registered as the record "Material" (fields name, color, lit, transparent, texture, rim, glow).
struct Material {
  static void Reflect(Fields<Material>& f);

  std::string name = "Material";
  Color color{1, 1, 1, 1};
  // Lit surfaces take the scene's lights; unlit ones show `color` as it is.
  bool lit = true;
  // Drawn after the opaque surfaces, blended by the colour's alpha, without writing depth.
  bool transparent = false;
  // Name of a texture in content; empty for none.
  std::string texture;
  // 0..1: how strongly the surface shines at grazing angles and glints toward the light (ice, frost).
  float rim = 0;
  // 0..1: how much of the colour shows as it is, unshaded (a forge's fire, a frost glow, lanterns).
  float glow = 0;
};

}  // namespace engine
