#pragma once
// The play scene as the designers made it (content/scenes/Game.json), loaded into a test world as the
// game starts it: progress in an in-memory store, a 1280 × 720 screen, the synthesised clips and the
// content (layer names, prefabs, scenes) installed. For the tests of the whole scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/internal/world_preferences.h"
#include "game/effects/synthesised_clips.h"
#include "tests/support/test_world.h"

namespace frostpick::play_scene_testing {

class GameSceneTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    world().Subsystem<engine::WorldPreferences>().Open(":memory:");
    engine::Screen::SetSize(1280, 720);
    RegisterSynthesisedClips();
    engine::InstallContent(world());
  }
  void TearDown() override { engine::Layers::Reset(); }

  // Loads "Game"; when it does not load, the test fails with what the log says.
  void LoadGameScene() {
    world().scenes().LoadScene("Game");
    ASSERT_TRUE(world().scenes().GetSceneByName("Game")) << Problems();
  }
  // Every warning and error logged so far, one a line.
  std::string Problems() {
    std::string out;
    for (const auto& e : tw.log().entries())
      if (e.level >= engine::LogLevel::Warning) out += e.text + "\n";
    return out;
  }
};

}  // namespace frostpick::play_scene_testing
