// The level flow in the start-up scene: a level's record from its start to its win or exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/find.h"
#include "engine/core/scene.h"
#include "engine/data/asset_library.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/internal/world_preferences.h"
#include "engine/prefs/player_prefs.h"
#include "game/buildings/building.h"
#include "game/gamestate/game_state_change_watcher.h"
#include "game/gamestate/levels/level_flow_controller.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/gamestate/levels/load_level_scene_response.h"
#include "game/persistence/persist.h"
#include "game/publisher/fps_counter.h"
#include "game/world/resources/resource.h"
#include "game/world/resources/resource_picked_up.h"
#include "tests/game/gamestate/gamestate_fixture.h"
#include "tests/support/temp_path.h"

namespace {

using engine::PlayerPrefs;
using frostpick::Building;
using frostpick::LevelCollection;
using frostpick::LevelFlowController;
using frostpick::LevelManager;
using frostpick::LoadLevelSceneResponse;
using frostpick::Persistence::Persist;
using frostpick::GameStateManagement::GameStateChangeWatcher;
using gamestate_testing::GameStateTest;
using GS = gamestate_testing::GameState;

// Plays two small levels from start to win or exit and checks what the level flow records on the
// way. SetUp writes the levels as JSON into a temporary folder, registers a play scene with two
// building sites for each, and starts the state machine in play, with the scene loader and the
// flow controller sharing one level manager. The tests then pay for buildings, post pickups,
// switch states and run the clock, and read the outcome from Persist, PlayerPrefs and the open
// scenes. The content directory must be set after the files are written and before the collection
// is loaded.
class LevelFlowTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // The tests expect exact counts, such as one start of level 0, so each begins with a fresh
    // store, opened before the first level starts and is recorded.
    world().Subsystem<engine::WorldPreferences>().Open(":memory:");
    Persist::ResetSession();
    std::filesystem::create_directories(folder_ / "assets");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before LoadAsset reads them.
    std::ofstream(folder_ / "assets/One.json") << R"({"type": "Level", "fields": {"scene": "PlayOne"}})";
    std::ofstream(folder_ / "assets/Two.json") << R"({"type": "Level", "fields": {"scene": "PlayTwo"}})";
    std::ofstream(folder_ / "assets/Both.json") << R"({"type": "LevelCollection", "fields": {"levels": ["One", "Two"]}})";
    engine::SetContentDirectory(folder_);
    for (const char* name : {"PlayOne", "PlayTwo"})
      world().scenes().RegisterScene(name, [](engine::Scene& s) {
        // A cost of 10 lets BuildAll finish a site with a single resource of 10.
        for (const char* site : {"SiteA", "SiteB"}) s.CreateRoot(site).AddComponent<Building>()->resourceCost = 10;
      });

    Start(GS::GAME__PLAYING, {{GS::GAME__PLAYING, 0.2f}});
    levels_ = Create("Levels").AddComponent<LevelManager>();
    levels_->levels = engine::LoadAsset<LevelCollection>("Both");
    levels_->loadLevelOnStart = true;
    for (const char* name : {"LevelScene", "LevelFlow"}) {
      engine::GameObject& g = Create(name);
      // The object stays off while its components are added and their fields set, so they come
      // alive with the states and the level manager already in place.
      g.SetActive(false);
      g.AddComponent<GameStateChangeWatcher>()->states = {GS::GAME__PLAYING};
      if (std::string(name) == "LevelScene") g.AddComponent<LoadLevelSceneResponse>()->levelManager.Reset(levels_);
      else (flow_ = g.AddComponent<LevelFlowController>())->levelManager.Reset(levels_);
      g.SetActive(true);
    }
    Step(4);
  }
  // Lets go of the content directory before deleting the folder behind it, and resets the session
  // again so that no level in progress carries over to the next test.
  void TearDown() override {
    engine::SetContentDirectory({});
    std::filesystem::remove_all(folder_);
    Persist::ResetSession();
    GameStateTest::TearDown();
  }
  void BuildAll() {
    for (Building* b : engine::FindObjectsOfType<Building>())
      if (!b->Complete()) b->AddResource(frostpick::Resource(frostpick::ResourceType::ICEBLOCK, 10));
  }

  std::filesystem::path folder_ = engine::testing::UniqueTempPath("levelflow");
  LevelManager* levels_ = nullptr;
  LevelFlowController* flow_ = nullptr;
};

TEST_F(LevelFlowTest, TheGoalWinsTheLevelPicksTheNextAndShowsTheEndScreen) {
  ASSERT_NE(world().scenes().GetSceneByName("PlayOne"), nullptr);
  // Levels are counted from 0, so this is the first level, started once by SetUp.
  EXPECT_EQ(Persist::GetNumStartsOfLevel(0), 1);
  EXPECT_TRUE(flow_->Playing());
  BuildAll();
  Step();
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(0), 0) << "the last building's burst plays out before the win";
  // The win is recorded once the delay has run, and the current index moves from 0 to 1 along with
  // it, before the end screen is checked.
  tw.StepSeconds(flow_->winDelay);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(0), 1);
  // 0 here is the index of the level just won, not a sign that nothing was won.
  EXPECT_EQ(Persist::MaxFinishedLevel(), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey(Persist::LevelValueKey(0, LevelFlowController::kPlayTime)));
  EXPECT_EQ(levels_->CurrentIndex(), 1);
  tw.StepSeconds(0.5);
  EXPECT_EQ(manager->CurrentState()._(), GS::GAME__END__SUCCESS);
  EXPECT_EQ(world().scenes().GetSceneByName("PlayOne"), nullptr) << "the play scene closed";
}

// The end screen's ice is the HUD's: blocks into the rucksack, gold and empty messages not counted.
TEST_F(LevelFlowTest, IceIsCountedInBlocksPickedUp) {
  auto* bus = engine::GameObject::Find("Mediator")->GetComponent<frostpick::Helpers::Mediator>();
  bus->Post(frostpick::GameMessages::ResourcePickedUp(frostpick::ResourceType::ICEBLOCK, 10));
  bus->Post(frostpick::GameMessages::ResourcePickedUp(frostpick::ResourceType::GOLD, 5));
  bus->Post(frostpick::GameMessages::ResourcePickedUp(frostpick::ResourceType::ICEBLOCK, 10));
  bus->Post(frostpick::GameMessages::ResourcePickedUp(frostpick::ResourceType::ICEBLOCK, 0));
  // 10 + 10 + 0 makes 20; with the gold it would be 25. No frame runs between the posts and this
  // check, so each message has to be counted as it is posted.
  EXPECT_EQ(flow_->IceMined(), 20);
}

TEST_F(LevelFlowTest, LeavingForTheMenuCountsAnExitAndComingBackStartsAgain) {
  manager->SwitchToState(GS::MAIN_MENU);
  tw.StepSeconds(0.5);
  // The fallback of 0 makes an exit that was never written fail the check.
  EXPECT_EQ(PlayerPrefs::GetInt(Persist::LevelExitsAmountKey(0), 0), 1);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(0), 0);
  EXPECT_EQ(Persist::LastTriedLevel(), 0);
  EXPECT_FALSE(Persist::IsPlayingLevel());
  EXPECT_EQ(world().scenes().GetSceneByName("PlayOne"), nullptr);

  // No win has moved the current index, so level 0 opens again and its starts go from 1 to 2.
  manager->SwitchToState(GS::GAME__PLAYING);
  tw.StepSeconds(0.5);
  EXPECT_EQ(Persist::GetNumStartsOfLevel(0), 2);
  EXPECT_TRUE(Persist::IsPlayingLevel());
  EXPECT_NE(world().scenes().GetSceneByName("PlayOne"), nullptr);
}

// The level-finished event's frame-rate figures are the level's own: a slow level played before
// leaves nothing in the next one's.
TEST_F(LevelFlowTest, EachLevelStartBeginsTheFrameRateSamplesAgain) {
  engine::GameObject& fps = Create("Fps");
  fps.AddComponent<frostpick::FPSCounter>();
  world().scenes().DontDestroyOnLoad(fps);  // the play scene, active now, closes with its level
  tw.StepSeconds(4, 0.1);  // 10 frames a second
  // Without samples from the slow level, the empty list checked later would prove nothing.
  ASSERT_FALSE(frostpick::FPSCounter::Measures().empty());
  manager->SwitchToState(GS::MAIN_MENU);
  tw.StepSeconds(0.5, 0.1);
  manager->SwitchToState(GS::GAME__PLAYING);
  tw.StepSeconds(0.5, 0.02);
  // Half a second in, the old samples are gone and the warm-up still holds back new ones.
  EXPECT_TRUE(frostpick::FPSCounter::Measures().empty());
  tw.StepSeconds(3.5, 0.02);  // 50 a second, past the warm-up again
  ASSERT_FALSE(frostpick::FPSCounter::Measures().empty());
  // Steps of 0.02 s give 1 / 0.02 = 50; leftover samples of 10 would pull the average down.
  EXPECT_NEAR(frostpick::FPSCounter::Average(), 50.0f, 0.5f);
}

}  // namespace
