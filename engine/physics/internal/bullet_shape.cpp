#include "engine/physics/internal/bullet_shape.h"

#include "engine/physics/internal/physics_proxies.h"

namespace engine {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      // btBoxShape keeps its margin inside the box and shrinks it for thin boxes.
      return std::make_unique<btBoxShape>(physics_detail::ToBt(shape.halfExtents));
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Capsule:
      // Bullet's capsule height is the distance between the centres of the caps.
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, shape.between);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, shape.between);
      return std::make_unique<btCapsuleShape>(shape.radius, shape.between);
  }
  return std::make_unique<btSphereShape>(shape.radius);
}

}  // namespace engine
