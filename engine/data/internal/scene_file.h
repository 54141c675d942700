#pragma once
// Scene and prefab files (content/FORMAT.md). A file is built as detached trees, every field is set and
// every reference resolved, and only then does anything enter the world: a bad file is refused as a
// whole with one error naming the file, the object path and the field.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/data/content_error.h"

namespace engine {

class PrefabLibrary;
class Scene;

enum class ContentFileKind {
  Scene,   // {"objects": [object, ...]}
  Prefab,  // one object, the template's root
};

// How deep objects may nest in one file, prefab instances' own trees included; deeper files are refused.
inline constexpr size_t kMaxObjectDepth = 128;

struct LoadedTrees {
  // Detached roots in file order; empty when refused.
  std::vector<std::unique_ptr<GameObject>> roots;
  std::optional<ContentError> error;
};

// `fileName` is only used in the error. Prefabs the text names are loaded through `prefabs`.
LoadedTrees LoadContentText(std::string_view text, const std::string& fileName, ContentFileKind kind,
                            PrefabLibrary& prefabs);
LoadedTrees LoadContentFile(const std::filesystem::path& file, ContentFileKind kind, PrefabLibrary& prefabs);

// Adds the file's roots to `scene` in file order (they wake with it) and returns Filled; or logs the one
// error, adds nothing and returns Refused.
SceneFill FillSceneFromFile(const std::filesystem::path& file, Scene& scene, PrefabLibrary& prefabs);

}  // namespace engine
