#pragma once
// Closed-form overlap of the primitive shapes, for the trigger pass. Internal to engine/physics.
#include <optional>

#include "engine/physics/internal/bullet_include.h"

namespace engine::physics_detail {

// Whether two collision objects' shapes overlap (touching counts), when both are spheres, boxes or
// capsules, except box against capsule; otherwise nullopt, and Bullet's narrow phase decides. A trigger
// only asks whether, never where: the exact answer costs a few multiplications where Bullet's general
// convex search iterates and keeps a contact manifold per pair. Boxes are exact boxes (Bullet rounds
// their corners by its collision margin, 4 cm); spheres and capsules are the same as Bullet's.
std::optional<bool> PrimitivesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace engine::physics_detail
