/*
 * Walks an avatar in and out of two trigger volumes in front of a building: one passes the
 * interaction on to the building, the other shows and hides a context menu. Kiosk and CountingMenu
 * only count the calls they get, and the tests compare those counts around a walk or a switch.
 * SetUp leaves the avatar away from the volumes and the building unfinished, so a test must call
 * Finish before it can expect a reaction.
 */
#include <gtest/gtest.h>

#include "game/buildings/context_menu_trigger.h"
#include "game/buildings/interactive_trigger.h"
#include "tests/game/buildings/economy_fixture.h"

namespace frostpick {
namespace {

using engine::LogLevel;

// A building that records what its interaction trigger tells it.
class Kiosk : public Building, public IInteractiveBuilding {
 public:
  int starts = 0, stays = 0, stops = 0;
  void InteractStart() override { ++starts; }
  void InteractStay() override { ++stays; }
  void InteractStop() override { ++stops; }
};

class CountingMenu : public GameContextMenu {
 public:
  int shows = 0, hides = 0;

 protected:
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
};

constexpr engine::Vector3 kFront{0, 0, 5};
constexpr engine::Vector3 kAway{0, 0, -20};

class InteractionTriggersTest : public frostpick_test::EconomyWorldTest {
 protected:
  Kiosk* kiosk = nullptr;
  InteractiveTrigger* interaction = nullptr;
  ContextMenuTrigger* menuTrigger = nullptr;
  CountingMenu* menu = nullptr;
  engine::GameObject* avatar = nullptr;

  void SetUp() override {
    EconomyWorldTest::SetUp();
    kiosk = &NewBuildingOf<Kiosk>("Kiosk");
    menu = &NewMenu<CountingMenu>("KioskMenu", {}, {}, [](CountingMenu&) {});
    interaction = NewVolume("KioskUse", kFront).AddComponent<InteractiveTrigger>();
    // The references are filled in before the first Step, because that is when a trigger without a
    // building logs its error.
    interaction->building = kiosk;
    menuTrigger = NewVolume("KioskFront", kFront).AddComponent<ContextMenuTrigger>();
    menuTrigger->building = kiosk;
    menuTrigger->menu = menu;
    avatar = &NewAvatar(kAway);
    Step();
  }
};

TEST_F(InteractionTriggersTest, TriggersExistOnlyWhileTheBuildingIsActiveAndComplete) {
  EXPECT_FALSE(interaction->gameObject().activeSelf());
  EXPECT_FALSE(menuTrigger->gameObject().activeSelf());
  Walk(*avatar, kFront);
  EXPECT_EQ(kiosk->starts, 0);
  EXPECT_EQ(menu->shows, 0);

  Finish(*kiosk);
  EXPECT_TRUE(interaction->gameObject().activeSelf());
  EXPECT_TRUE(menuTrigger->gameObject().activeSelf());
  // The avatar already stands in front when the kiosk completes, so it goes out and comes back to
  // make a fresh entry. The exact counts of 1 show that completion added no extra start or show.
  Walk(*avatar, kAway);
  Walk(*avatar, kFront);
  EXPECT_EQ(kiosk->starts, 1);
  EXPECT_EQ(menu->shows, 1);
  Step(3);
  // A lower bound, since frames run during the walk itself may add stays.
  EXPECT_GE(kiosk->stays, 3);
  const int stopsBefore = kiosk->stops;  // switching the trigger off at start stops any interaction too
  Walk(*avatar, kAway);
  EXPECT_EQ(kiosk->stops, stopsBefore + 1);
  EXPECT_GE(menu->hides, 1);
}

TEST_F(InteractionTriggersTest, DeactivatingTheBuildingHidesItsMenuAndStopsTheInteraction) {
  Finish(*kiosk);
  Walk(*avatar, kFront);
  ASSERT_EQ(menu->shows, 1);
  const int hidesBefore = menu->hides, stopsBefore = kiosk->stops;
  // No Step follows, so switching off the triggers, hiding the menu and stopping the interaction
  // must all happen within the SetActive call.
  kiosk->gameObject().SetActive(false);
  EXPECT_FALSE(interaction->gameObject().activeSelf());
  EXPECT_FALSE(menuTrigger->gameObject().activeSelf());
  EXPECT_EQ(menu->hides, hidesBefore + 1);
  EXPECT_EQ(kiosk->stops, stopsBefore + 1);
  kiosk->gameObject().SetActive(true);
  EXPECT_TRUE(interaction->gameObject().activeSelf());
}

TEST_F(InteractionTriggersTest, WiringErrorsNameTheTrigger) {
  NewVolume("NoBuilding", kFront).AddComponent<InteractiveTrigger>();
  // Building lacks the IInteractiveBuilding interface that Kiosk adds, so a reference that is set
  // still fails, with a message of its own.
  NewVolume("PlainBuilding", kFront).AddComponent<InteractiveTrigger>()->building = &NewBuildingOf<Building>("Hut");
  NewVolume("NoMenuBuilding", kFront).AddComponent<ContextMenuTrigger>();
  Step();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "No building set in $NoBuilding building trigger"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "No interactive building behaviour in $PlainBuilding"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "No building set in $NoMenuBuilding building trigger"));
}

}  // namespace
}  // namespace frostpick
