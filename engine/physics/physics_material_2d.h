#pragma once
#include <string>

namespace engine {

template <class T>
class Fields;

// Surface of 2D colliders. A collider uses its own material if it has one, else its body's, else
// these defaults. Touching surfaces mix friction as the geometric mean and bounciness as the maximum.
// Registered as the record "PhysicsMaterial2D" (fields name, friction, bounciness).
struct PhysicsMaterial2D {
  static void Reflect(Fields<PhysicsMaterial2D>& f);
  std::string name;
  float friction = 0.4f;    // 0 = ice
  float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all speed
};

}  // namespace engine
