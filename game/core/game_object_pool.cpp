/*
 * Keeps inactive copies of a template in a stack of weak references, filled at start, taken from
 * the back by Pop and refilled by Push. Handed-out objects are not tracked.
 */
#include "game/core/game_object_pool.h"

#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/data/instantiate.h"

namespace frostpick::Helpers {

void GameObjectPool::Reflect(engine::Fields<GameObjectPool>& f) {
  f.Field("source", &GameObjectPool::source)
      .Field("preallocate", &GameObjectPool::preallocate)
      .Field("enableParenting", &GameObjectPool::enableParenting)
      .Field("parent", &GameObjectPool::parent);
}

void GameObjectPool::Start() {
  // With `preallocate` at 0 or below nothing is copied here, so an unset `source` first throws in
  // Pop.
  for (int32_t i = 0; i < preallocate; ++i) {
    engine::GameObject& copy = NewCopy();
    copy.SetActive(false);
    ParentIfNeeded(copy);
    instances.emplace_back(&copy);
  }
}

engine::GameObject& GameObjectPool::Pop() {
  engine::GameObject* obj = nullptr;
  // A destroyed copy reads as null and is discarded: from [A, destroyed], the second pass returns
  // A.
  while (!obj && !instances.empty()) {
    obj = instances.back().get();
    instances.pop_back();
  }
  if (!obj) obj = &NewCopy();
  obj->SetActive(true);
  return *obj;
}

void GameObjectPool::Push(engine::GameObject& obj) {
  instances.emplace_back(&obj);
  obj.SetActive(false);
  ParentIfNeeded(obj);
}

engine::GameObject& GameObjectPool::NewCopy() {
  const engine::GameObject* templ = source.get();
  if (!templ) throw std::logic_error("GameObjectPool on " + gameObject().name() + " has no source to copy");
  return engine::Instantiate(*templ);
}

void GameObjectPool::ParentIfNeeded(engine::GameObject& i) {
  if (!enableParenting) return;
  engine::Transform* to = parent.get();
  // Pop does not undo this, so a reused copy is still under this parent when handed out.
  i.transform().SetParent(to ? to : &transform(), true);
}

}  // namespace frostpick::Helpers

