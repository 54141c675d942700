// The game's own flow from the start-up scene, tapped through as a player taps: the main menu's LEVELS,
// the first level's card, its win, the end screen, back on the level select with the first level's
// record on its card as the level-progress store holds it, and the second level's card into level 2.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_device.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "game/buildings/building.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/levels/level_progress.h"
#include "game/gamestate/screens/game_end_controller.h"
#include "game/gamestate/screens/level_select_controller.h"
#include "game/gamestate/screens/main_menu_buttons.h"
#include "game/persistence/persist.h"
#include "game/world/resources/resource.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/support/game_scene_test.h"

namespace frostpick {
namespace {

using GameStateManagement::GameState;
using GameStateManagement::GameStateManager;
using Persistence::Persist;

class LevelSelectFlowTest : public play_scene_testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Persist::ResetSession();
  }
  void TearDown() override {
    Persist::ResetSession();
    GameSceneTest::TearDown();
  }

  GameState State() { return GameStateManager::Instance()->CurrentState()._(); }
  // Steps until `done` or `seconds` of game time have passed.
  template <class F>
  bool StepUntil(F done, double seconds = 10) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Presses and releases the pointer on the middle of a canvas button.
  void Tap(const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    const engine::Canvas* root = button.gameObject().GetComponentInParent<engine::Canvas>()->rootCanvas();
    const engine::Vector4 p = root->canvasToScreen() * glm::inverse(root->transform().localToWorldMatrix()) *
                              rect->transform().localToWorldMatrix() *
                              engine::Vector4((rect->rectMin() + rect->rectMax()) * 0.5f, 0, 1);
    auto& pointer = engine::PointerDevice::Of(world());
    pointer.Press({p.x, p.y});
    Step();
    pointer.Release({p.x, p.y});
    Step();
  }
  LevelSelectController* LevelSelect() {
    auto* c = engine::FindObjectOfType<LevelSelectController>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
  }
  // Every site of the open play scene paid for, in the order they open up.
  void BuildEverything() {
    for (int round = 0; round < 8; ++round)
      for (Building* b : engine::FindObjectsOfType<Building>())
        if (!b->Complete()) b->AddResource(Resource(b->resourceType, b->resourceCost - b->ResourcesAdded()));
  }
  // The card's record line as the store has it.
  static std::string StoredRecords(int32_t level) {
    const int32_t won = engine::PlayerPrefs::GetInt(Persist::LevelFinishesAmountKey(level), 0);
    if (won == 0) return "Not won yet";
    const float best = engine::PlayerPrefs::GetFloat(Persist::LevelValueKey(level, "best_play_time"), -1);
    const int32_t ice = engine::PlayerPrefs::GetInt(Persist::LevelValueKey(level, "best_ice_mined"), -1);
    return "Best " + LevelProgress::ClockText(best) + " · Ice " + std::to_string(ice) + " · Won " + std::to_string(won) + "×";
  }
};

TEST_F(LevelSelectFlowTest, MenuLevelSelectLevelOneWinLevelSelectLevelTwo) {
  world().scenes().LoadScene("Entry");
  MainMenuButtons* menu = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (menu = engine::FindObjectOfType<MainMenuButtons>()) != nullptr; })) << Problems();
  Step(30);
  Tap(*menu->LevelsButton());
  ASSERT_TRUE(StepUntil([&] { return State() == GameState::LEVEL_SELECT && LevelSelect(); })) << Problems();
  Step(30);

  LevelSelectController* select = LevelSelect();
  ASSERT_GE(select->Cards().size(), 8u);
  EXPECT_TRUE(select->Cards()[0].unlocked);
  EXPECT_FALSE(select->Cards()[1].unlocked);
  EXPECT_EQ(select->NextLevel(), 0);
  EXPECT_EQ(select->Cards()[0].records->text(), StoredRecords(0));
  Tap(*select->Cards()[1].button);  // locked: nothing happens
  Step(10);
  EXPECT_EQ(State(), GameState::LEVEL_SELECT);

  Tap(*select->Cards()[0].button);
  ASSERT_TRUE(StepUntil([&] { return State() == GameState::GAME__PLAYING && world().scenes().GetSceneByName("Game"); }));
  Step(30);
  BuildEverything();
  ASSERT_TRUE(StepUntil([&] { return State() == GameState::GAME__END__SUCCESS; }, 20)) << Problems();
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(0), 1);
  Step(60);
  engine::FindObjectOfType<GameEndController>()->Restart();
  ASSERT_TRUE(StepUntil([&] { return State() == GameState::LEVEL_SELECT && LevelSelect(); })) << Problems();
  Step(30);

  select = LevelSelect();
  EXPECT_TRUE(select->Cards()[1].unlocked);
  EXPECT_FALSE(select->Cards()[2].unlocked);
  EXPECT_EQ(select->NextLevel(), 1);
  for (int32_t i : {0, 1}) EXPECT_EQ(select->Cards()[static_cast<size_t>(i)].records->text(), StoredRecords(i)) << i;
  EXPECT_NE(StoredRecords(0), "Not won yet");
  Tap(*select->Cards()[1].button);
  ASSERT_TRUE(StepUntil([&] { return State() == GameState::GAME__PLAYING && world().scenes().GetSceneByName("Glacier"); }));
  EXPECT_EQ(Persist::GetNumStartsOfLevel(1), 1);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace frostpick
