#include "app/game_setup.h"

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/player_prefs.h"
#include "game/effects/synthesised_clips.h"

namespace frostpick {

void PrepareGame(engine::World& world, const Options& options) {
  const char* env = std::getenv("FROSTPICK_CONTENT_DIR");
  engine::SetContentDirectory(env && *env ? std::filesystem::path(env) : std::filesystem::path(FROSTPICK_CONTENT_DIR));
  Kelvo::RegisterSynthesisedClips();
  engine::InstallContent(world);
  if (!options.dataDir.empty()) world.persistentDataPath = options.dataDir;
  if (options.resetProgress) {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
  }
}

std::string StartSceneName(const Options& options) { return options.scene.empty() ? kStartScene : options.scene; }

}  // namespace frostpick
