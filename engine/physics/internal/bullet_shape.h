#pragma once
// Bullet's shape for a collider's description of itself. Internal to engine/physics.
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_include.h"

namespace engine {

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape);

}  // namespace engine
