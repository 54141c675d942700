// Two games in one process, each in a world of its own, stepped in turns: the state one of them keeps
// behind the game's static faces (the state manager, the pause screen, the levels won, the saves, the
// publisher hub) is never the other's.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/internal/world_preferences.h"
#include "game/buildings/building.h"
#include "game/effects/synthesised_clips.h"
#include "game/feel/pause_menu.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/levels/level_flow_controller.h"
#include "game/publisher/pub_sdk.h"
#include "game/session.h"
#include "game/world/resources/resource.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

using GameStateManagement::GameState;
using GameStateManagement::GameStateManager;

// The game as the program starts it ("Entry" on an in-memory store), optionally straight into play.
class Game {
 public:
  explicit Game(std::optional<GameState> start) {
    tw_.world().Subsystem<engine::WorldPreferences>().Open(":memory:");
    engine::Screen::SetSize(1280, 720);
    engine::InstallContent(tw_.world());
    if (start) GameStateManager::forceNextInitialState = *start;
    tw_.world().scenes().LoadScene("Entry");
  }

  // Runs `fn` inside one frame of this game's world, where the static faces resolve through it.
  void Inside(const std::function<void()>& fn) {
    const int token = tw_.world().AddHook(engine::FramePhase::EndOfFrame, fn);
    tw_.Step();
    tw_.world().RemoveHook(token);
  }
  void Step(int frames = 1) { tw_.Step(frames); }
  void StepSeconds(double seconds) { tw_.StepSeconds(seconds); }

  // What the game's static faces say from inside its frame.
  struct Seen {
    GameStateManager* manager = nullptr;
    std::string state;
    PauseMenu* pause = nullptr;
    bool pauseOpen = false;
    int32_t levelsWon = 0;
    int64_t saves = 0;
    std::string userId;
  };
  Seen Look() {
    Seen s;
    Inside([&] {
      s.manager = GameStateManager::Instance();
      s.state = Session::StateName();
      s.pause = PauseMenu::Current();
      s.pauseOpen = Session::PauseScreenOpen();
      s.levelsWon = Session::LevelsWon();
      s.saves = Session::SavesMade();
      s.userId = Publisher::PubSDK::UserId();
    });
    return s;
  }

  // Every site paid in full, as a player would build them: one after the other as each opens up.
  void BuildEverything() {
    for (int round = 0; round < 10; ++round) {
      Inside([] {
        for (Building* b : engine::FindObjectsOfType<Building>())
          if (!b->Complete()) b->AddResource(Resource(b->resourceType, b->resourceCost - b->ResourcesAdded()));
      });
      Step(10);
    }
  }

 private:
  engine::testing::TestWorld tw_;
};

class TwoWorldsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSynthesisedClips(); }
  void TearDown() override { engine::Layers::Reset(); }
};

TEST_F(TwoWorldsTest, EachGameKeepsItsOwnStateManagerPauseScreenAndLevelsWon) {
  // Made one after the other, as a test program's cases or a tool beside the game would.
  Game playing(GameState::GAME__PLAYING);
  Game menu(std::nullopt);
  for (int i = 0; i < 30; ++i) {
    playing.Step();
    menu.Step();
  }

  Game::Seen p = playing.Look(), m = menu.Look();
  ASSERT_NE(p.manager, nullptr);
  ASSERT_NE(m.manager, nullptr);
  EXPECT_NE(p.manager, m.manager) << "a manager in each world, neither destroyed as the other's second";
  EXPECT_EQ(p.state, "GAME__PLAYING") << "the forced start was the first world's alone";
  EXPECT_EQ(m.state, "MAIN_MENU");
  ASSERT_NE(p.pause, nullptr) << "the play scene's pause screen";
  ASSERT_NE(m.pause, nullptr) << "the main menu's settings panel";
  EXPECT_NE(p.pause, m.pause);
  EXPECT_FALSE(p.userId.empty());
  EXPECT_NE(p.userId, m.userId) << "a publisher hub, with its own user, per world";

  playing.Inside([] { EXPECT_TRUE(Session::TogglePause()); });
  EXPECT_TRUE(playing.Look().pauseOpen);
  EXPECT_FALSE(menu.Look().pauseOpen) << "Esc in one game opens no panel in the other";
  playing.Inside([] { Session::TogglePause(); });

  playing.BuildEverything();
  for (int i = 0; i < 5 * 60; ++i) {
    playing.Step();
    menu.Step();
  }
  p = playing.Look();
  m = menu.Look();
  EXPECT_EQ(p.levelsWon, 1);
  EXPECT_EQ(p.state, "GAME__END__SUCCESS");
  EXPECT_GT(p.saves, 0) << "the win saves the game";
  EXPECT_EQ(m.levelsWon, 0);
  EXPECT_EQ(m.saves, 0);
  EXPECT_EQ(m.state, "MAIN_MENU");
}

}  // namespace
}  // namespace frostpick
