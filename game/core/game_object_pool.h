#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"

namespace frostpick::Helpers {

// Pools copies of one template object, last in, first out. Pooled copies are inactive; handed-out
// ones are active. The pool never limits or trims itself.
class GameObjectPool : public engine::MonoBehaviour {
 public:
  // Designer settings.
  engine::Ref<engine::GameObject> source;  // the template
  int32_t preallocate = 0;                 // copies made when the pool starts
  bool enableParenting = false;            // move pooled copies under `parent`
  engine::Ref<engine::Transform> parent;   // none: under the pool's own object

  // The pooled copies (held weakly: one destroyed while parked is skipped).
  std::vector<engine::Ref<engine::GameObject>> instances;

  static void Reflect(engine::Fields<GameObjectPool>& f);

  void Start() override;
  // The copy pushed last, or a new copy of `source` at the scene root (never parented); activated.
  // Throws std::logic_error when a copy is needed and `source` is not set.
  engine::GameObject& Pop();
  // Parks `obj`: deactivated and, with enableParenting, moved under the parent keeping its world place.
  void Push(engine::GameObject& obj);

 private:
  engine::GameObject& NewCopy();
  void ParentIfNeeded(engine::GameObject& i);
};

}  // namespace frostpick::Helpers
