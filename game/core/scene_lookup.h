#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/scene_tools.h"

namespace frostpick {

// A component found in the scenes once and kept, for code that needs it on events (a pickup's sound,
// a hit's particles): looking it up walks every object of the level, which a big level pays on every
// event. The search runs again only when a scene was loaded or unloaded since, the name asked for
// changed, or what was found is gone or switched off. A miss is kept as well, so a scene without the
// component does not search on every event either; one made later, outside a scene load, is found
// after the next load or unload.
//
// Use one lookup for one kind of search (by name or by type).
template <class T>
class SceneLookup {
 public:
  // The T of the first active object named `name` (SceneTools::FindWithComponent), or nullptr.
  T* Named(std::string_view name) {
    if (Stale() || name != name_) {
      name_.assign(name);
      Keep(SceneTools::FindWithComponent<T>(name));
    }
    return found_.get();
  }
  // The first active T of the loaded scenes (engine::FindObjectOfType), or nullptr.
  T* First() {
    if (Stale()) Keep(engine::FindObjectOfType<T>());
    return found_.get();
  }

 private:
  static uint64_t Changes() { return engine::World::HasCurrent() ? engine::World::Current().scenes().changes() : 0; }
  bool Stale() const {
    if (!searched_ || changes_ != Changes()) return true;
    if (!hit_) return false;
    const T* t = found_.get();
    return !t || !t->gameObject().activeInHierarchy();
  }
  void Keep(T* t) {
    found_.Reset(t);
    hit_ = t != nullptr;
    searched_ = true;
    changes_ = Changes();
  }

  engine::Ref<T> found_;
  std::string name_;
  uint64_t changes_ = 0;
  bool searched_ = false;
  bool hit_ = false;
};

}  // namespace frostpick
