// The framework end to end on two small scenes of its own (tests/game/gamestate/content): a masked
// button in GateA switches from the menu to play; the watcher of the play state opens GateB beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/data/prefab_library.h"
#include "engine/data/reflection.h"
#include "engine/data/internal/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_panel.h"
#include "game/gamestate/buttons/switch_to_state_masked.h"
#include "game/gamestate/game_state_change_watcher.h"
#include "game/gamestate/responses/load_scene_response.h"
#include "game/gamestate/transitions/move_transition.h"
#include "tests/game/gamestate/gamestate_fixture.h"
#include "tests/support/test_world.h"

namespace {

using frostpick::GameStateManagement::GameStateChangeWatcher;
using gamestate_testing::GameStateManager;
using GS = gamestate_testing::GameState;

constexpr double kFrame = 0.125;

// Loads content from scene files, so the manager and the other components come from there and not
// from code in the tests.
class GameStateScenesTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    GameStateManager::forceNextInitialState.Reset();
    // The path is taken from this source file's own location, so the content folder must stay
    // beside it and be reachable where the tests run. It is set before the content is installed
    // into the world.
    engine::SetContentDirectory(std::filesystem::path(__FILE__).parent_path() / "content");
    engine::InstallContent(world());
  }
  // The content directory isn't part of the test's world, so it is cleared for the tests that
  // follow.
  void TearDown() override { engine::SetContentDirectory({}); }
};

// Reads loaded fields back through the live components, which shows that the enum values in the
// files reached them as the intended states, load mode and easing.
TEST_F(GameStateScenesTest, TheSceneFilesSetStatesByNameOrNumber) {
  world().scenes().LoadScene("GateA");
  // A load error ends the test here, before the lookups below use objects that may not exist. The
  // streamed text is evaluated on failure alone, when there is an entry to show.
  ASSERT_EQ(log().Count(engine::LogLevel::Error), 0) << log().entries().front().text;
  GameStateManager* manager = GameStateManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->CurrentState()._(), GS::MAIN_MENU);
  // Checked with ASSERT because the next lines index the first record.
  ASSERT_EQ(manager->stateConfigs.size(), 1u);
  EXPECT_EQ(manager->stateConfigs[0].state, GS::MAIN_MENU);
  EXPECT_FLOAT_EQ(manager->stateConfigs[0].hideTimeout, 0.3f);
  EXPECT_EQ(engine::GameObject::Find("Loader")->GetComponent<GameStateChangeWatcher>()->states,
            (std::vector<GS>{GS::GAME__PLAYING}));
  EXPECT_EQ(engine::GameObject::Find("Loader")->GetComponent<frostpick::GameStateManagement::Responses::LoadSceneResponse>()->loadSceneMode,
            engine::LoadSceneMode::Additive);
  EXPECT_EQ(engine::GameObject::Find("Menu")->GetComponent<frostpick::GameStateManagement::Transitions::ScaleTransition>()->ease,
            engine::Ease::OutCubic);
  EXPECT_EQ(engine::GameObject::Find("Play")->GetComponent<frostpick::GUI::ButtonCallbacks::SwitchToStateMasked>()->targetState,
            GS::GAME__PLAYING);
}

// The lists are compared with their order, so renaming, adding, removing or moving a designer
// field fails here and the table must change with it. Scene files name these types and fields as
// text, which is why a rename matters beyond the code.
TEST(GameStateComponentsTest, EveryPieceIsRegisteredWithItsDesignerFields) {
  using Names = std::vector<std::string>;
  const std::vector<std::pair<std::string, Names>> types = {
      {"GameStateManager", {"initialState"}},
      {"GameStateChangeWatcher", {"nonOverridable", "copyToChildren", "states"}},
      {"ActivateResponse", {"deactivateOnStart"}},
      {"ActivateComponentResponse", {"deactivateOnStart", "components"}},
      {"LoadSceneResponse", {"sceneName", "loadSceneMode", "setSceneAsActive"}},
      {"PlayParticleSystemResponse", {"stopOnExitComplete", "clear"}},
      {"TransitionResponse", {"inAnimations", "outAnimations"}},
      {"FadeTransition", {"duration", "delay", "prepareOnStart", "ease", "easeParameter1", "easeParameter2",
                          "initialAlpha", "targetAlpha", "setInitial"}},
      {"NGUIFadeTransition", {"duration", "delay", "prepareOnStart", "ease", "easeParameter1", "easeParameter2",
                              "initialAlpha", "targetAlpha", "setInitial"}},
      {"MoveTransition", {"duration", "delay", "prepareOnStart", "ease", "easeParameter1", "easeParameter2", "to",
                          "from", "setFromPosition"}},
      {"MoveByTransition", {"duration", "delay", "prepareOnStart", "ease", "easeParameter1", "easeParameter2",
                            "offset", "from"}},
      {"ScaleTransition", {"duration", "delay", "prepareOnStart", "ease", "easeParameter1", "easeParameter2",
                           "setInitial", "initialScale", "targetScale"}},
      {"SwitchToState", {"targetState"}},
      {"SwitchToStateMasked", {"targetState", "duration", "delay"}},
  };
  for (const auto& [name, fields] : types) {
    SCOPED_TRACE(name);
    const engine::ReflectedClass* cls = engine::Reflection::Find(name);
    // A missing type ends the whole test, as the checks below use the pointer; the trace tells
    // which one it was.
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->isComponent);
    EXPECT_NE(cls->create, nullptr);
    EXPECT_EQ(cls->FieldNames(engine::kDesigner), fields);
  }
  // Hidden fields are listed apart: they are registered but must not turn up in the designer lists
  // above.
  EXPECT_EQ(engine::Reflection::Find("GameStateManager")->FieldNames(engine::kHidden), (Names{"stateConfigs"}));
  EXPECT_EQ(engine::Reflection::Find("MoveByTransition")->FieldNames(engine::kHidden), (Names{"initialPosition"}));
}

// A wrong state name must stop the load with an error that leads straight to it: file, object,
// component, field and index, then the rejected text and the allowed values with their numbers.
TEST_F(GameStateScenesTest, AStateNameThatDoesNotExistRefusesTheFileNamingTheField) {
  // The text is given in memory; "Bad.json" serves as the name that the error reports.
  engine::LoadedTrees trees = engine::LoadContentText(
      R"({"objects": [{"name": "W", "components": [{"type": "GameStateChangeWatcher", "fields": {"states": ["MENU"]}}]}]})",
      "Bad.json", engine::ContentFileKind::Scene, engine::PrefabLibrary::Current());
  ASSERT_TRUE(trees.error);
  const std::string text = trees.error->Text();
  EXPECT_NE(text.find("Bad.json: object 'W', field 'GameStateChangeWatcher.states[0]'"), std::string::npos) << text;
  EXPECT_NE(text.find("\"MENU\" is not a value of enum"), std::string::npos) << text;
  EXPECT_NE(text.find("ENTRY (0), MAIN_MENU (100), GAME__PLAYING (200)"), std::string::npos) << text;
}

// Each moment is a condition checked after every frame, and the first frame in which it holds is
// recorded. Comparing the whole set at once shows how mask, menu, state and scene lie relative to
// each other, so a shift of one frame in any of them is seen.
TEST_F(GameStateScenesTest, AMaskedButtonCoversTheSwitchFromMenuToPlayFrameByFrame) {
  world().scenes().LoadScene("GateA");
  GameStateManager* manager = GameStateManager::Instance();
  ASSERT_NE(manager, nullptr);
  auto* mask = engine::GameObject::Find("FullscreenMaskRoot")->GetComponent<engine::UIPanel>();
  // The reference is used through all the frames, so Menu must not be destroyed on the way; GateA
  // stays open beside GateB.
  engine::Transform& menu = engine::GameObject::Find("Menu")->transform();
  auto hudAlpha = [] {
    engine::GameObject* hud = engine::GameObject::Find("Hud");
    // Hud doesn't exist until GateB opens. The -1 is no possible alpha here, so a missing Hud
    // matches neither "prepared, hidden" at 0 nor the fade-in above 0.
    return hud ? hud->GetComponent<engine::CanvasGroup>()->alpha() : -1.0f;
  };
  auto gateBOpen = [this] { return world().scenes().GetSceneByName("GateB") != nullptr; };

  // Remembers that the mask has been full. Its alpha is also below 1 and at 0 before the click, so
  // the two uncover moments would otherwise match in the first checked frame.
  bool covered = false;
  const std::vector<std::pair<std::string, std::function<bool()>>> moments = {
      {"mask starts to cover", [&] { return mask->alpha() > 0; }},
      {"menu starts to shrink", [&] { return menu.localScale().x < 1; }},
      {"menu is gone", [&] { return menu.localScale().x == 0; }},
      {"mask covers", [&] { return covered = covered || mask->alpha() == 1; }},
      {"play state is current", [&] { return manager->CurrentState()._() == GS::GAME__PLAYING; }},
      {"GateB is open", gateBOpen},
      {"hud is prepared, hidden", [&] { return hudAlpha() == 0; }},
      {"hud fades in", [&] { return hudAlpha() > 0; }},
      {"hud shows", [&] { return hudAlpha() == 1; }},
      {"mask starts to uncover", [&] { return covered && mask->alpha() < 1; }},
      {"mask uncovered", [&] { return covered && mask->alpha() == 0; }},
  };
  // A moment that doesn't occur has no entry, so it fails the comparison just as a wrong frame
  // does.
  std::map<std::string, int> firstFrame;

  Step(1, kFrame);  // frame 1: everything started; the menu shows
  EXPECT_EQ(menu.localScale().x, 1.0f);
  EXPECT_FALSE(gateBOpen());
  // Invoked between frames 1 and 2, so its effects count from frame 2.
  engine::GameObject::Find("Play")->GetComponent<engine::Button>()->onClick.Invoke();
  // Three frames beyond the last expected moment, so a small delay is reported with its frame
  // number and not as a missing entry.
  for (int frame = 2; frame <= 14; ++frame) {
    Step(1, kFrame);
    for (const auto& [name, happened] : moments)
      if (!firstFrame.count(name) && happened()) firstFrame[name] = frame;
  }
  // The click's cover and switch request come in frame 2 (the button's zero delay ends at the tween
  // step); tweens started there advance from frame 3, when the manager also starts leaving the menu.
  // The menu's 0.3 s hide time-out ends in frame 6: play is entered and GateB opens at that frame's end;
  // its fade starts in frame 7. The mask's 0.5 s cover is full in frame 6; its uncover, posted
  // 0.55 s after the cover, runs from frame 8 to 11.
  const std::map<std::string, int> expected = {
      {"mask starts to cover", 3}, {"menu starts to shrink", 3}, {"menu is gone", 4},
      {"mask covers", 6},          {"play state is current", 6}, {"GateB is open", 6},
      {"hud is prepared, hidden", 6}, {"hud fades in", 7},     {"hud shows", 8},
      {"mask starts to uncover", 8}, {"mask uncovered", 11},
  };
  // The mask's numbers fit its 0.5 s tweens at 0.125 s a frame: frames 3 to 6 cover, frames 8 to
  // 11 uncover. The state changes in frame 6 with the mask full, and Hud is complete in frame 8.
  EXPECT_EQ(firstFrame, expected);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
  // GateA stays open beside GateB: the load was additive.
  EXPECT_NE(world().scenes().GetSceneByName("GateA"), nullptr);
}

}  // namespace
