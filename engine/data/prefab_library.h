#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/content_error.h"
#include "engine/data/prefab.h"

namespace engine {

// The prefab templates of one world, loaded once from <content>/prefabs/<name>.json. A template is a
// detached object tree: never active, never started, in no scene. It lives until the world ends or
// Clear; copies made from it (Instantiate) are independent of it.
class PrefabLibrary final : public WorldSubsystem {
 public:
  // The prefab by name, loaded on first use; an empty Prefab when it can't be (the reason is logged as
  // one error). A refused file is tried again on the next call.
  Prefab Load(std::string_view name);
  // The same without logging: nullptr and `error` filled when the prefab can't be loaded.
  const GameObject* Find(std::string_view name, ContentError* error);
  // Drops every template. Prefab handles to them read empty afterwards.
  void Clear() { templates_.clear(); }
  size_t size() const { return templates_.size(); }

  // The library of the current world.
  static PrefabLibrary& Current() { return World::Current().Subsystem<PrefabLibrary>(); }

 private:
  friend void InstallContent(World& world);
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;  // by file path
  std::vector<std::string> loading_;  // files being loaded, to refuse a prefab that contains itself
  bool installed_ = false;
};

// PrefabLibrary::Current().Load(name).
Prefab LoadPrefab(std::string_view name);

}  // namespace engine
