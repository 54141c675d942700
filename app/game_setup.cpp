#include "app/game_setup.h"

#include <cstdlib>

#include "app/analytics_session.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/save_status.h"
#include "game/session.h"

namespace frostpick {

uint32_t ChooseSeed(const Options& options) {
  if (options.seed) return *options.seed;
  return options.fixedDt ? engine::Random::kDefaultSeed : engine::Random::EntropySeed();
}

uint32_t PrepareGame(engine::World& world, const Options& options) {
  const uint32_t seed = ChooseSeed(options);
  engine::Random::InitState(seed);
  const char* env = std::getenv("FROSTPICK_CONTENT_DIR");
  engine::SetContentDirectory(env && *env ? std::filesystem::path(env) : std::filesystem::path(FROSTPICK_CONTENT_DIR));
  Session::RegisterContent();
  engine::InstallContent(world);
  // A fixed-frame run simulates real time, and the calendar moves on with it.
  auto& wallClock = world.Subsystem<engine::WallClock>();
  if (options.fixedDt) wallClock.FollowWorldRealTime();
  wallClock.SetOffset(options.clockOffsetSeconds);
  if (!options.dataDir.empty()) world.persistentDataPath = options.dataDir;
  engine::OpenSaveStore(world);  // a save that can't be written is known (and said) before play
  world.Subsystem<AnalyticsSession>();
  if (options.resetProgress) Session::ResetProgress();
  // The player's text size and motion hold from the first screen on, the menus' included.
  Session::ApplySavedSettings();
  return seed;
}

std::string StartSceneName(const Options& options) { return options.scene.empty() ? kStartScene : options.scene; }

}  // namespace frostpick
