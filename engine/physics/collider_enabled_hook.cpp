/*
 * Keeps a single listener shared by all worlds; while none is set, notifying does nothing.
 */
#include "engine/physics/collider_enabled_hook.h"

namespace engine {

namespace {
ColliderEnabledHook g_hook = nullptr;
}

void SetColliderEnabledHook(ColliderEnabledHook hook) { g_hook = hook; }

void NotifyColliderEnabled(World& world) {
  if (g_hook) g_hook(world);
}

}  // namespace engine
