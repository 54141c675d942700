#include "app/game_setup.h"

#include <cstdlib>

#include "app/analytics_session.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/save_status.h"
#include "engine/ui/text_fit.h"
#include "game/effects/synthesised_clips.h"
#include "game/feel/game_settings.h"
#include "game/feel/next_step_hint.h"
#include "game/feel/onboarding_hint.h"
#include "game/game_components.h"
#include "game/gamestate/transitions/transition.h"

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
  RegisterGameComponents();
  frostpick::RegisterSynthesisedClips();
  engine::InstallContent(world);
  // A fixed-frame run simulates real time, and the calendar moves on with it.
  auto& wallClock = world.Subsystem<engine::WallClock>();
  if (options.fixedDt) wallClock.FollowWorldRealTime();
  wallClock.SetOffset(options.clockOffsetSeconds);
  if (!options.dataDir.empty()) world.persistentDataPath = options.dataDir;
  engine::OpenSaveStore(world);  // a save that can't be written is known (and said) before play
  world.Subsystem<AnalyticsSession>();
  if (options.resetProgress) {
    // The progress goes; the player's settings and what the game has taught them stay.
    const GameSettings settings = GameSettings::Load();
    const bool learned = engine::PlayerPrefs::HasKey(OnboardingHint::kDragLearnedKey);
    const int step = engine::PlayerPrefs::GetInt(NextStepHint::kStepKey, 0);
    const bool hadSettings = engine::PlayerPrefs::HasKey(GameSettings::kMasterVolumeKey);
    engine::PlayerPrefs::DeleteAll();
    if (hadSettings) settings.Save();
    if (learned) engine::PlayerPrefs::SetInt(OnboardingHint::kDragLearnedKey, 1);
    if (step > 0) engine::PlayerPrefs::SetInt(NextStepHint::kStepKey, step);
    engine::PlayerPrefs::Save();
  }
  // The player's text size and motion hold from the first screen on, the menus' included.
  const GameSettings chosen = GameSettings::Load();
  engine::TextFit::SetUserScale(chosen.textSize);
  GameStateManagement::Transitions::Transition::SetDurationScale(chosen.reducedMotion ? GameSettings::kReducedMotionTweens : 1.0f);
  return seed;
}

std::string StartSceneName(const Options& options) { return options.scene.empty() ? kStartScene : options.scene; }

}  // namespace frostpick
