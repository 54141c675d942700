#pragma once
// Many bodies and colliders into or out of Bullet's worlds at once: a scene's objects entering at the
// step after it loads, and leaving at the step after it unloads. Internal to engine/physics.
#include <vector>

namespace engine::physics_detail {

struct BodyProxy;
struct BulletState;
struct ColliderProxy;

// Puts the listed bodies and colliders that are still waiting (addQueued) into Bullet's worlds, one
// batch per world, so what they touch is found in one pass; empties the lists. Bodies go in before
// colliders, each list in its own order (Bullet keeps that order in its arrays, and a scene's objects
// were listed as they were made, next to each other in memory).
void EnterBullet(BulletState& bullet, std::vector<BodyProxy*>& bodies, std::vector<ColliderProxy*>& colliders);

// Takes the listed bodies and colliders (marked leaving) out of Bullet's worlds, with one pass over
// each pair cache and over the list of moving bodies for all of them, not one per object; empties
// the lists. The proxies keep their Bullet objects.
void LeaveBullet(BulletState& bullet, std::vector<BodyProxy*>& bodies, std::vector<ColliderProxy*>& colliders);

}  // namespace engine::physics_detail
