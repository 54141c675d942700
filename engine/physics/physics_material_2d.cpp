/*
 * Lists the 2D material's fields for reflection, pairing each name with the member holding its
 * value.
 */
#include "engine/physics/physics_material_2d.h"

#include "engine/data/reflection.h"

namespace engine {

void PhysicsMaterial2D::Reflect(Fields<PhysicsMaterial2D>& f) {
  f.Field("name", &PhysicsMaterial2D::name)
      .Field("friction", &PhysicsMaterial2D::friction)
      .Field("bounciness", &PhysicsMaterial2D::bounciness);
}

}  // namespace engine
