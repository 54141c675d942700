/*
 * Destroys components and switches behaviours on or off, leaving the hooks to Lifecycle.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/internal/lifecycle.h"
#include "engine/core/log.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::DestroyNow() {
  if (gameObject_ && this == &gameObject_->transform()) {
    Log::Error("Destroying the Transform of '" + gameObject_->name() + "' is not allowed; destroy the object instead");
    return;
  }
  // Teardown comes first, while the object still holds the component.
  Lifecycle::Teardown(*this);
  if (!ObjectTable::IsAlive(id())) return;
  gameObject_->RemoveComponent(this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the active check, so a behaviour on an inactive object keeps the new setting
  // though no hook runs now.
  enabled_ = enabled;
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) Lifecycle::WakeAndEnable(*this);
  else Lifecycle::Disable(*this);
}

}  // namespace engine
