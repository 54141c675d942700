#include "app/prefab_warmup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/data/content_error.h"
#include "engine/data/prefab_library.h"

namespace frostpick {

PrefabWarmup::PrefabWarmup() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(engine::ContentDirectory() / "prefabs", ec)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".json" || !entry.is_regular_file(ec)) continue;
    std::string name = path.stem().string();
    if (engine::IsPlainContentName(name)) names_.push_back(std::move(name));
  }
  std::sort(names_.begin(), names_.end());  // the same order on every run
}

void PrefabWarmup::Step(engine::World& world) {
  if (done()) return;
  engine::ContentError ignored;  // the prefab's first real use says what is wrong with it
  world.Subsystem<engine::PrefabLibrary>().Find(names_[next_++], &ignored);
}

}  // namespace frostpick
