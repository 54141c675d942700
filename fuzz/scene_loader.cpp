// The scene loader on arbitrary text, with the test content's prefabs (good, broken and looping ones)
// and layer names. Either the file is refused with an error and no objects, or it builds detached trees.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/data/content_directory.h"
#include "engine/data/prefab_library.h"
#include "engine/engine_components.h"
#include "engine/data/internal/scene_file.h"
#include "tests/engine/data/fixtures.h"

namespace {

engine::PrefabLibrary& Library() {
  // Never destroyed: the templates must not outlive the engine's own statics at exit.
  static engine::PrefabLibrary* library = [] {
    auto content = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/engine/data/content";
    engine::SetContentDirectory(content);
    engine::RegisterEngineComponents();
    engine::LoadLayerNames(content / "layers.json");
    return new engine::PrefabLibrary();
  }();
  return *library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PrefabLibrary& library = Library();
  const size_t live = engine::ObjectTable::LiveCount();
  {
    engine::LoadedTrees trees = engine::LoadContentText(text, "fuzz.json", engine::ContentFileKind::Scene, library);
    if (trees.error && (!trees.roots.empty() || trees.error->message.empty())) {
      std::fprintf(stderr, "property broken: a refused file leaves no objects and says why\n");
      std::abort();
    }
    for (const auto& root : trees.roots)
      if (root->activeInHierarchy() || root->scene()) std::abort();  // detached trees never wake
  }
  // Templates loaded for this input stay cached; everything else is gone with the trees.
  if (engine::ObjectTable::LiveCount() < live) std::abort();
  return 0;
}
