// The player's settings live in the preferences store under keys of their own and come back after a
// restart (a new world over the same store file), apart from the saved progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/prefs/internal/world_preferences.h"
#include "engine/prefs/player_prefs.h"
#include "game/feel/game_settings.h"
#include "tests/support/temp_path.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // A fresh world over the store file, as a new start of the game has.
  std::unique_ptr<engine::testing::TestWorld> Start() {
    auto tw = std::make_unique<engine::testing::TestWorld>();
    tw->world().Subsystem<engine::WorldPreferences>().Open((dir_ / "preferences.sqlite").string());
    return tw;
  }
  std::filesystem::path dir_ = engine::testing::UniqueTempPath("settings");
};

TEST_F(SettingsTest, DefaultsUntilSavedThenKeptAcrossARestart) {
  {
    auto tw = Start();
    const GameSettings fresh = GameSettings::Load();
    EXPECT_FLOAT_EQ(fresh.masterVolume, 0.8f);
    EXPECT_TRUE(fresh.soundEffects);
    EXPECT_TRUE(fresh.music);
    EXPECT_FALSE(fresh.fullscreen);
    GameSettings changed = fresh;
    changed.StepVolume(-5);
    changed.soundEffects = false;
    changed.music = false;
    changed.fullscreen = true;
    const uint32_t before = GameSettings::Revision();
    changed.Save();
    EXPECT_EQ(GameSettings::Revision(), before + 1);
    tw->Step();  // the frame's end commits the store
  }
  auto tw = Start();
  const GameSettings back = GameSettings::Load();
  EXPECT_NEAR(back.masterVolume, 0.3f, 1e-5f);
  EXPECT_FALSE(back.soundEffects);
  EXPECT_FALSE(back.music);
  EXPECT_TRUE(back.fullscreen);
  // Under their own keys, none of them a saved-progress record.
  for (auto key : {GameSettings::kMasterVolumeKey, GameSettings::kSoundEffectsKey, GameSettings::kMusicKey,
                   GameSettings::kFullscreenKey}) {
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(key)) << key;
    EXPECT_NE(key.rfind("SerializedState-", 0), 0u) << key;
  }
}

TEST_F(SettingsTest, TheVolumeStaysWithinZeroAndOneOnTheStepGrid) {
  auto tw = Start();
  struct Case {
    float from;
    int steps;
    float to;
  };
  for (Case c : {Case{0.8f, 1, 0.9f}, Case{0.8f, 5, 1.0f}, Case{0.1f, -3, 0.0f}, Case{0.33f, 1, 0.4f}, Case{0.0f, 0, 0.0f}}) {
    GameSettings s;
    s.masterVolume = c.from;
    s.StepVolume(c.steps);
    EXPECT_NEAR(s.masterVolume, c.to, 1e-5f) << c.from << " by " << c.steps;
  }
  // A stored volume out of range (an older build, a hand-edited store) is read clamped.
  engine::PlayerPrefs::SetFloat(GameSettings::kMasterVolumeKey, 7.5f);
  EXPECT_FLOAT_EQ(GameSettings::Load().masterVolume, 1.0f);
  engine::PlayerPrefs::SetFloat(GameSettings::kMasterVolumeKey, -2.0f);
  EXPECT_FLOAT_EQ(GameSettings::Load().masterVolume, 0.0f);
}

}  // namespace
}  // namespace frostpick
