#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/data/content_error.h"

namespace engine {

class World;

// Where content/ is: the folder given here, else $FROSTPICK_CONTENT_DIR, else the source tree's
// content/ (fixed at build time). Set it before the first scene or prefab load; it is read at each load.
void SetContentDirectory(std::filesystem::path folder);
std::filesystem::path ContentDirectory();

// Scene and prefab names become file names, so they are plain: letters, digits, space, '_', '-', '.',
// not starting with '.', at most 100 characters. Anything else (a '/', "..") names no file.
bool IsPlainContentName(std::string_view name);

// Reads layer names ({"layers": {"8": "Player", ...}}) into engine::Layers, replacing the earlier
// names (the built-in ones stay unless the file renames them). Nothing changes when the file is refused.
std::optional<ContentError> LoadLayerNames(const std::filesystem::path& file);

// Makes the world's SceneManager load scenes by name from <content>/scenes/<name>.json (single and
// additive, as any scene) and reads <content>/layers.json when it exists. Once per world; later calls
// do nothing. A refused layers file is logged as an error.
void InstallContent(World& world);

}  // namespace engine
