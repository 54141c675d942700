#pragma once

namespace engine {

class World;

// Called whenever a collider, 2D or 3D, enables, with the world it lives in. Whatever must exist once
// scene objects can be hit (the scene pointer router of engine/ui) installs itself through this hook,
// so physics does not depend on who listens. One listener; setting it again replaces it.
using ColliderEnabledHook = void (*)(World& world);
void SetColliderEnabledHook(ColliderEnabledHook hook);
void NotifyColliderEnabled(World& world);

}  // namespace engine
