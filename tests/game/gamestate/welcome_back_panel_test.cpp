// The welcome back: the play scene loaded after time away shows what the fridge made meanwhile (the
// credit it got, capped by its capacity) and how long the player was away; COLLECT closes it and the
// stock stays the fridge's until the player steps in. A short absence shows nothing.
#include <gtest/gtest.h>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "game/buildings/building.h"
#include "game/buildings/fridge_building.h"
#include "game/gamestate/screens/welcome_back_panel.h"
#include "game/persistence/save_controller.h"
#include "tests/support/game_scene_test.h"

namespace frostpick {
namespace {

TEST(WelcomeBackText, AwayTimesReadAsAPlayerSaysThem) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{-5, "0 s"}, {45, "45 s"}, {600, "10 min"}, {7500, "2 h 5 min"}, {3 * 86400, "3 days"}};
  for (const Case& c : cases) EXPECT_EQ(WelcomeBackPanel::AwayText(c.seconds), c.text) << c.seconds;
}

class WelcomeBackTest : public play_scene_testing::GameSceneTest {
 protected:
  // A game with the fridge built and 100 blocks in it, saved; then the scene again `away` seconds later.
  WelcomeBackPanel& ComeBackAfter(int64_t away) {
    engine::WallClock& clock = world().Subsystem<engine::WallClock>();
    clock.Set(1'800'000'000);
    LoadGameScene();
    Step(2);
    auto* fridge = engine::FindObjectOfType<FridgeBuilding>();
    fridge->AddResource(Resource(ResourceType::ICEBLOCK, fridge->resourceCost));
    tw.StepSeconds(10);  // 10 blocks a second
    engine::FindObjectOfType<Persistence::SaveController>()->SaveGame();
    stockAtSave_ = fridge->ResourcesStoredInFridge();
    clock.Advance(static_cast<double>(away));
    world().scenes().LoadScene("Game");
    Step(3);
    return *engine::FindObjectOfType<WelcomeBackPanel>();
  }
  int32_t stockAtSave_ = 0;
};

TEST_F(WelcomeBackTest, AnHourAwayShowsTheCappedCreditAndCollectCloses) {
  WelcomeBackPanel& panel = ComeBackAfter(3600);
  auto* fridge = engine::FindObjectOfType<FridgeBuilding>();
  ASSERT_TRUE(panel.Showing()) << Problems();
  EXPECT_EQ(fridge->AwaySeconds(), 3600);
  EXPECT_EQ(fridge->AwayCredit(), fridge->FridgeCapacity() - stockAtSave_) << "capped by the capacity";
  const int32_t stock = fridge->ResourcesStoredInFridge();
  panel.Collect();
  Step();
  EXPECT_FALSE(panel.Showing());
  EXPECT_EQ(fridge->ResourcesStoredInFridge(), stock) << "the panel only shows the stock";
}

TEST_F(WelcomeBackTest, HalfAMinuteAwayShowsNothing) {
  WelcomeBackPanel& panel = ComeBackAfter(30);
  EXPECT_FALSE(panel.Showing());
  EXPECT_EQ(engine::FindObjectOfType<FridgeBuilding>()->AwaySeconds(), 30);
}

}  // namespace
}  // namespace frostpick
