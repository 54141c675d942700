// --reset-progress empties the saved game and nothing else: the player's settings and the learnt
// drag survive it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "engine/prefs/player_prefs.h"
#include "game/feel/game_settings.h"
#include "game/feel/onboarding_hint.h"
#include "tests/support/temp_path.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

// Plays two runs over one data directory: the first stores settings, the learnt drag and a saved
// record, the second starts with the reset flag. Each run has its own world in its own block, so
// the first is gone before the second prepares the game.
TEST(ResetProgressTest, KeepsTheSettingsAndDropsTheProgress) {
  const std::filesystem::path dir = engine::testing::UniqueTempPath("reset");
  Options options;
  options.dataDir = dir.string();
  {
    engine::testing::TestWorld tw;
    PrepareGame(tw.world(), options);
    GameSettings s;
    s.masterVolume = 0.2f;
    s.music = false;
    s.Save();
    engine::PlayerPrefs::SetInt(OnboardingHint::kDragLearnedKey, 1);
    engine::PlayerPrefs::SetString("SerializedState-Inventory", R"({"amounts":[5]})");
    engine::PlayerPrefs::Save();
  }
  {
    engine::testing::TestWorld tw;
    // The same `options` object is used again, so the data directory stays the same and the flag
    // is the only difference between the runs.
    options.resetProgress = true;
    PrepareGame(tw.world(), options);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SerializedState-Inventory"));
    const GameSettings s = GameSettings::Load();
    // The tolerance allows for rounding when the volume is stored and read back.
    EXPECT_NEAR(s.masterVolume, 0.2f, 1e-6f);
    EXPECT_FALSE(s.music);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OnboardingHint::kDragLearnedKey), 1);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace frostpick
