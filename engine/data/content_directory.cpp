/*
 * Finds content files and connects them to a world's scene loading. The content folder is worked
 * out anew at each use, so a changed setting takes effect at the next load. InstallContent reads
 * layer names first, then registers a source that checks a scene name before building a path from
 * it and hands the file to FillSceneFromFile. LoadLayerNames returns a refusal as a value, which
 * InstallContent logs.
 */
#include "engine/data/content_directory.h"

#include <fstream>
#include <sstream>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/product_names.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/data/prefab_library.h"
#include "engine/data/internal/scene_file.h"
#include "engine/data/internal/value_codec.h"

#ifndef FROSTPICK_DEFAULT_CONTENT_DIR
#define FROSTPICK_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

// One folder for the whole process, shared by every world; an empty path means none was set.
std::filesystem::path& ExplicitDirectory() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void SetContentDirectory(std::filesystem::path folder) { ExplicitDirectory() = std::move(folder); }

std::filesystem::path ContentDirectory() {
  if (!ExplicitDirectory().empty()) return ExplicitDirectory();
  // A variable set to an empty string counts as unset, so the build's default applies.
  if (const char* env = ProductEnvironment("CONTENT_DIR"); env && *env) return env;
  return FROSTPICK_DEFAULT_CONTENT_DIR;
}

bool IsPlainContentName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::optional<ContentError> LoadLayerNames(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) return ContentError{name, {}, {}, "can't be read"};
  std::ostringstream text;
  text << in.rdbuf();
  Json doc;
  try {
    doc = Json::parse(text.str());
  } catch (const Json::exception& e) {
    std::string why = e.what();
    if (size_t close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
    return ContentError{name, {}, {}, "not JSON: " + why};
  }
  if (!doc.is_object() || doc.size() != 1 || !doc.contains("layers") || !doc["layers"].is_object())
    return ContentError{name, {}, "layers", "expected {\"layers\": {\"<0-31>\": \"<name>\", ...}}"};
  // Entries are gathered before any is applied, so a bad one late in the file leaves Layers as it
  // was.
  std::vector<std::pair<int, std::string>> names;
  for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
    const std::string& key = it.key();
    int index = -1;
    // Two digits at most keep stoi from overflowing. "-1" and "100" leave index at -1, "99" parses
    // but fails the range check, and "07" counts as 7.
    if (!key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos)
      index = std::stoi(key);
    if (index < 0 || index >= Layers::kCount)
      return ContentError{name, {}, "layers." + key, "a layer number is 0 to 31"};
    if (!it.value().is_string())
      return ContentError{name, {}, "layers." + key, "expected a layer name, got " + JsonKindName(it.value())};
    names.emplace_back(index, it.value().get<std::string>());
  }
  for (auto& [index, layerName] : names) Layers::SetName(index, std::move(layerName));
  return std::nullopt;
}

void InstallContent(World& world) {
  PrefabLibrary& library = world.Subsystem<PrefabLibrary>();
  if (library.installed_) return;
  // Set before the work, so a refused layers file isn't tried again in this world.
  library.installed_ = true;
  std::filesystem::path layers = ContentDirectory() / "layers.json";
  std::error_code ec;
  if (std::filesystem::exists(layers, ec))
    if (auto error = LoadLayerNames(layers)) Log::Error("Layer names refused: " + error->Text());
  // The lambda keeps a reference to the library, which must outlive this source.
  world.scenes().AddSceneSource([&library](std::string_view name, Scene& scene) {
    if (!IsPlainContentName(name)) return SceneFill::Unknown;
    std::filesystem::path file = ContentDirectory() / "scenes" / (std::string(name) + ".json");
    std::error_code exists;
    if (!std::filesystem::is_regular_file(file, exists)) return SceneFill::Unknown;
    return FillSceneFromFile(file, scene, library);
  });
}

}  // namespace engine
