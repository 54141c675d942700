/*
 * Finds prefab templates by name and keeps each loaded tree, keyed by file path, for later calls.
 * A load runs with its path on `loading_`, so a request for the same file while it is still
 * loading is refused. Failures are not stored.
 */
#include "engine/data/prefab_library.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/content_directory.h"
#include "engine/data/internal/scene_file.h"

namespace engine {

const GameObject* PrefabLibrary::Find(std::string_view name, ContentError* error) {
  std::filesystem::path file = ContentDirectory() / "prefabs" / (std::string(name) + ".json");
  auto fail = [&](ContentError e) -> const GameObject* {
    if (error) *error = std::move(e);
    return nullptr;
  };
  if (!IsPlainContentName(name)) return fail({{}, {}, {}, "no prefab can be named '" + std::string(name) + "'"});
  std::string key = file.string();
  if (auto it = templates_.find(key); it != templates_.end()) return it->second.get();
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
    return fail({key, {}, {}, "the prefab contains itself"});
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return fail({{}, {}, {}, "no prefab named '" + std::string(name) + "' (" + key + ")"});
  loading_.push_back(key);
  LoadedTrees trees = LoadContentFile(file, ContentFileKind::Prefab, *this);
  // Removed before the error check: a refused file left in the list would be reported as
  // containing itself on the next call.
  loading_.erase(std::find(loading_.begin(), loading_.end(), key));
  if (trees.error) return fail(std::move(*trees.error));
  // Moving the unique_ptr into the map doesn't move the object, so this address stays valid.
  GameObject* root = trees.roots.front().get();
  templates_.emplace(key, std::move(trees.roots.front()));
  return root;
}

Prefab PrefabLibrary::Load(std::string_view name) {
  ContentError error;
  const GameObject* root = Find(name, &error);
  if (!root) {
    // Without a file the message is logged alone; for a missing prefab it already holds the path.
    Log::Error("Prefab '" + std::string(name) + "' couldn't be loaded: " +
               (error.file.empty() ? error.message : error.Text()));
    return {};
  }
  return Prefab(std::string(name), *root);
}

Prefab LoadPrefab(std::string_view name) { return PrefabLibrary::Current().Load(name); }

}  // namespace engine
