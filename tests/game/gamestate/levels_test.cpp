// Levels, the level manager, the main menu and the end screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scene.h"
#include "engine/data/asset_library.h"
#include "engine/data/content_directory.h"
#include "engine/input/pointer_device.h"
#include "engine/prefs/internal/world_preferences.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/gamestate/ngui_fullscreen_mask.h"
#include "game/gamestate/screens/game_end_controller.h"
#include "game/gamestate/screens/main_menu_controller.h"
#include "game/world/avatar/ngui_fullscreen_input_target.h"
#include "tests/game/gamestate/gamestate_fixture.h"
#include "tests/support/temp_path.h"

namespace {

using engine::PlayerPrefs;
using frostpick::GameEndController;
using frostpick::LevelCollection;
using frostpick::LevelManager;
using frostpick::MainMenuController;
using frostpick::NGUIFullscreenInputTarget;
using frostpick::GUI::NGUIFullscreenMask;
using gamestate_testing::GameStateTest;
using GS = gamestate_testing::GameState;

// Checks how the level manager turns an asked index into a level, and how the menu and the end
// screen cover the display and change state when pressed. The index tests load collections of
// three and of no levels from JSON written by SetUp, and compare the manager's current level with
// the stored index. The screen tests build a mask and a full-screen input target, tap through the
// pointer device and follow the mask's alpha as the clock runs. The restart tests register their
// own "Entry" scene, whose state manager replaces the previous one at each reload.
class LevelsTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    world().Subsystem<engine::WorldPreferences>().Open(":memory:");
    std::filesystem::create_directories(folder_ / "assets");
    // Names follow one pattern: "A" plays the scene "PlayA" and displays as "A", so a test can
    // tell a level by its display name.
    for (const char* name : {"A", "B", "C"})
      Write(std::string("assets/") + name + ".json",
            std::string(R"({"type": "Level", "fields": {"scene": "Play)") + name + R"(", "displayName": ")" + name + R"("}})");
    Write("assets/Three.json", R"({"type": "LevelCollection", "fields": {"levels": ["A", "B", "C"]}})");
    Write("assets/None.json", R"({"type": "LevelCollection", "fields": {"levels": []}})");
    engine::SetContentDirectory(folder_);
  }
  void TearDown() override {
    engine::SetContentDirectory({});
    std::filesystem::remove_all(folder_);
    GameStateTest::TearDown();
  }
  // The stream closes before the call returns, so the file can be loaded at once. The folder has
  // to exist already.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(folder_ / relative) << text; }
  // Returns before a frame has run, which leaves a test time to set the start-up flags.
  LevelManager& Manager(const char* collection) {
    auto* m = Create("Levels").AddComponent<LevelManager>();
    m->levels = engine::LoadAsset<LevelCollection>(collection);
    return *m;
  }
  // A mask on "FullscreenMaskRoot" and a widget full-screen input target, as the start-up scene has.
  NGUIFullscreenMask& Screen() {
    engine::GameObject& mask = Create("FullscreenMaskRoot");
    // The mask begins clear, so a later rise in alpha comes from something covering the screen.
    mask.AddComponent<engine::UIPanel>()->SetAlpha(0);
    auto* m = mask.AddComponent<NGUIFullscreenMask>();
    engine::GameObject& panel = Create("InputPanel");
    panel.AddComponent<engine::UIPanel>();
    engine::GameObject& input = Create("Input", &panel.transform());
    // Filling the screen puts the widget under the fixed point that Tap presses.
    input.AddComponent<engine::UIWidget>()->fillScreen = true;
    input.AddComponent<NGUIFullscreenInputTarget>();
    return *m;
  }
  // Press and release get a frame each, so a tap also moves the game on by two steps.
  void Tap() {
    auto& pointer = engine::PointerDevice::Of(world());
    pointer.Press({400, 300});
    Step();
    pointer.Release({400, 300});
    Step();
  }
  // Works only after Screen() and while the scene holding the mask is open, since the mask is
  // looked up by name on each call.
  float MaskAlpha() { return engine::GameObject::Find("FullscreenMaskRoot")->GetComponent<engine::UIPanel>()->alpha(); }

  std::filesystem::path folder_ = engine::testing::UniqueTempPath("levels");
};

TEST_F(LevelsTest, LoadWrapsIntoTheCollectionAndWritesTheIndexTaken) {
  LevelManager& m = Manager("Three");
  struct Case {
    int32_t asked;
    int32_t taken;
  };
  // With three levels the index taken is the remainder brought into 0 to 2: 7 gives 1, -1 gives 2
  // and -3 gives 0. The two ends of the 32-bit range both give 1, and would show an overflow in
  // the wrapping. The lowest value is written as a subtraction because 2147483648 does not fit a
  // 32-bit int.
  const Case cases[] = {{1, 1}, {3, 0}, {-1, 2}, {-3, 0}, {7, 1}, {-2147483647 - 1, 1}, {2147483647, 1}};
  for (const Case& c : cases) {
    // Clears the index stored by the previous case, so a load that writes nothing reads back as -9
    // instead of passing on an old value.
    PlayerPrefs::DeleteAll();
    auto level = m.Load(c.asked, true);
    ASSERT_TRUE(level) << c.asked;
    EXPECT_EQ(level.get(), (*m.levels)[c.taken].get()) << c.asked;
    EXPECT_EQ(m.CurrentIndex(), c.taken) << c.asked;
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::kLastLoadedLevelIndexKey, -9), c.taken) << c.asked;
  }
  // Load also accepts a level in place of an index; here it is the current one, B, and the same
  // object comes back.
  EXPECT_EQ(m.Load(m.Current()).get(), m.Current().get());
}

TEST_F(LevelsTest, WithoutWrapOrLevelsLoadFailsAndChangesNothing) {
  LevelManager& m = Manager("Three");
  // Makes C current, so there is a level for the failed loads to leave alone. The key this load
  // writes is then deleted, so finding it later would mean a failed load had stored something.
  m.Load(2);
  PlayerPrefs::DeleteAll();
  try {
    // 3 is one past the last index, and without the second argument it does not wrap onto 0.
    m.Load(3);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "No level with index 3");
  }
  EXPECT_THROW(m.Load(-1), std::out_of_range);
  EXPECT_FALSE(PlayerPrefs::HasKey(LevelManager::kLastLoadedLevelIndexKey));
  EXPECT_EQ(m.CurrentIndex(), 2);

  // An empty collection has nothing to wrap onto: the error names it; the current level stays.
  m.levels = engine::LoadAsset<LevelCollection>("None");
  // The empty collection is itself a loaded asset, so the error below is about its lack of levels
  // and not about a missing file.
  ASSERT_TRUE(m.levels);
  try {
    m.Load(0, true);
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    // out_of_range is a logic_error too and would be caught here, so the text is what tells the
    // two failures apart.
    EXPECT_STREQ(e.what(), "Level collection 'None' has no levels to wrap onto");
  }
  EXPECT_EQ(m.CurrentIndex(), 2);
  // The collection now in use is empty, so C can only come from the level the manager kept, not
  // from a fresh lookup by index.
  EXPECT_EQ(m.Current()->displayName, "C");
  EXPECT_FALSE(PlayerPrefs::HasKey(LevelManager::kLastLoadedLevelIndexKey));
}

TEST_F(LevelsTest, AtStartItPicksTheStoredLevelWhenAsked) {
  PlayerPrefs::SetInt(LevelManager::kLastLoadedLevelIndexKey, 4);
  LevelManager& m = Manager("Three");
  m.loadLevelOnStart = true;
  m.startAtLastLoadedLevel = true;
  // The flags above must be set before this first frame, in which the manager picks its level. The
  // stored 4 is replaced by the wrapped 1.
  Step();
  EXPECT_EQ(m.CurrentIndex(), 1) << "4 wraps onto 1";
  EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::kLastLoadedLevelIndexKey, -9), 1);
}

// The menu's press covers the screen and asks for play; a press while the switch runs covers it
// again and asks for nothing.
TEST_F(LevelsTest, AMenuPressDuringASwitchCoversAgainAndRequestsNothing) {
  Start(GS::MAIN_MENU, {{GS::MAIN_MENU, 1.0f}});
  Screen();
  Create("Menu").AddComponent<MainMenuController>();
  tw.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.0f) << "the menu uncovers the screen when it appears";
  Tap();
  EXPECT_TRUE(manager->IsActionRunning());
  tw.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(MaskAlpha(), 1.0f);
  // The mask is already fully closed, so a second covering would not show; lowering it by hand
  // makes the rise past 0.5 visible.
  engine::GameObject::Find("FullscreenMaskRoot")->GetComponent<engine::UIPanel>()->SetAlpha(0.25f);
  Tap();
  EXPECT_EQ(manager->QueuedActions(), 2u) << "the running switch's exit and enter, nothing added";
  tw.StepSeconds(0.3);
  EXPECT_GT(MaskAlpha(), 0.5f) << "covered again";
  tw.StepSeconds(1.0);
  EXPECT_EQ(manager->CurrentState()._(), GS::GAME__PLAYING);
  // A second accepted request for play would leave another enter line in the journal.
  int enters = 0;
  for (const auto& line : journal) enters += line.find(" enter(") != std::string::npos ? 1 : 0;
  EXPECT_EQ(enters, 1);
  EXPECT_FALSE(manager->IsActionRunning());
}

// The two restarts reload "Entry" alone: into play without the menu, or into the menu.
TEST_F(LevelsTest, RestartsReloadEntryIntoPlayOrIntoTheMenu) {
  // The scene's manager starts in the main menu by itself, so ending up in play can only come from
  // the state forced by the restart.
  world().scenes().RegisterScene("Entry", [](engine::Scene& s) {
    s.CreateRoot("Mediator").AddComponent<frostpick::Helpers::Mediator>();
    s.CreateRoot("GameStateManager").AddComponent<gamestate_testing::GameStateManager>()->initialState = GS::MAIN_MENU;
  });
  struct Case {
    bool toMenu;
    GS expected;
  };
  for (Case c : {Case{false, GS::GAME__PLAYING}, Case{true, GS::MAIN_MENU}}) {
    world().scenes().LoadScene("Entry");
    Step();
    // Built after "Entry" has loaded, so the mask and the end screen are present for the restart
    // to close.
    Screen();
    auto* end = Create("End").AddComponent<GameEndController>();
    if (c.toMenu) end->ToMainMenu();
    else Tap();  // a press anywhere restarts into play
    tw.StepSeconds(0.3);
    EXPECT_GT(MaskAlpha(), 0.3f) << "covering";
    // The forced state is static and would reach whichever manager starts next, so it must stay
    // unset while the mask is closing and be empty again once the new manager has used it.
    EXPECT_FALSE(gamestate_testing::GameStateManager::forceNextInitialState.HasValue());
    tw.StepSeconds(0.5);
    ASSERT_NE(gamestate_testing::GameStateManager::Instance(), nullptr);
    EXPECT_EQ(gamestate_testing::GameStateManager::Instance()->CurrentState()._(), c.expected) << c.toMenu;
    EXPECT_EQ(engine::GameObject::Find("End"), nullptr) << "every other scene closed";
    EXPECT_FALSE(gamestate_testing::GameStateManager::forceNextInitialState.HasValue()) << "consumed";
  }
}

// Taps and the menu button while a restart is under way reload "Entry" no second time.
TEST_F(LevelsTest, PressesDuringARestartAreIgnored) {
  int loads = 0;
  world().scenes().RegisterScene("Entry", [&loads](engine::Scene& s) {
    ++loads;
    s.CreateRoot("Mediator").AddComponent<frostpick::Helpers::Mediator>();
    s.CreateRoot("GameStateManager").AddComponent<gamestate_testing::GameStateManager>()->initialState = GS::MAIN_MENU;
  });
  world().scenes().LoadScene("Entry");
  Step();
  Screen();
  auto* end = Create("End").AddComponent<GameEndController>();
  Tap();
  tw.StepSeconds(0.2);
  // Both later requests fall inside the first restart: this tap asks for play again and ToMainMenu
  // asks for a different target.
  Tap();
  end->ToMainMenu();
  EXPECT_TRUE(end->Restarting());
  // Runs well past the end of the restart, so a late second reload would be counted as well.
  tw.StepSeconds(2.0);
  EXPECT_EQ(loads, 2);  // the first load, then one restart
  ASSERT_NE(gamestate_testing::GameStateManager::Instance(), nullptr);
  // The first press decides: the menu request made during the restart does not change where it
  // leads.
  EXPECT_EQ(gamestate_testing::GameStateManager::Instance()->CurrentState()._(), GS::GAME__PLAYING);
  EXPECT_FALSE(gamestate_testing::GameStateManager::forceNextInitialState.HasValue());
}

}  // namespace
