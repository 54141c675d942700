/*
 * Drives a context menu through showing and hiding with hand-stepped tweens and simulated taps,
 * reading its panel alpha, height and hook counts. The fixture builds the menu with named child
 * buttons and advances time through tw, so a fade can be looked at partway. After a finished hide
 * the menu has alpha 0 and sits 0.1 below its rest height; after a finished show it has alpha 1 at
 * rest. A new menu is transparent too, but still at rest height.
 */
#include "game/buildings/game_context_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tween.h"
#include "game/buildings/ngui_button_click_reporter.h"
#include "tests/game/buildings/economy_fixture.h"

namespace frostpick {
namespace {

// A menu whose hooks count, with a close button and an action button.
class CountingMenu : public GameContextMenu {
 public:
  int shows = 0, hides = 0;

 protected:
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
};

class GameContextMenuTest : public frostpick_test::EconomyWorldTest {
 protected:
  CountingMenu& NewCountingMenu(const std::string& name, float y = 2.0f) {
    // The hook sets the height that OriginalY later reports, and makes the Close child a closing
    // button. Action gets no behaviour here, so a test that counts its clicks has to subscribe.
    return NewMenu<CountingMenu>(name, {"Close", "Action"}, {}, [&](CountingMenu& m) {
      m.transform().SetPosition({0, y, 0});
      Find(m, "Close").AddComponent<CloseContextMenuButton>();
    });
  }
  // Looks through direct children only and throws when none matches, so a misspelt name ends the
  // test instead of handing back a null.
  static engine::GameObject& Find(GameContextMenu& m, const std::string& child) {
    for (const auto& c : m.gameObject().children())
      if (c->name() == child) return *c;
    throw std::runtime_error("no child " + child);
  }
  static float Alpha(GameContextMenu& m) { return m.Panel()->alpha(); }
  static float Y(GameContextMenu& m) { return m.transform().position().y; }
};

TEST_F(GameContextMenuTest, CreatedTransparentAtRestShowsRisesAndHidesBelowRest) {
  CountingMenu& menu = NewCountingMenu("Menu", 2.0f);
  EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
  EXPECT_FLOAT_EQ(Y(menu), 2.0f);
  EXPECT_FLOAT_EQ(menu.OriginalY(), 2.0f);

  // Hiding a menu that was never shown still runs OnHide and still lowers it, here from 2.0 to
  // 1.9.
  menu.Hide();
  EXPECT_EQ(menu.hides, 1);
  tw.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
  EXPECT_NEAR(Y(menu), 1.9f, 1e-5f);

  menu.Show();
  EXPECT_EQ(menu.shows, 1);
  tw.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(Alpha(menu), 1.0f);
  EXPECT_NEAR(Y(menu), 2.0f, 1e-5f);
}

TEST_F(GameContextMenuTest, AHideDuringAShowTurnsAroundFromWhereItStands) {
  CountingMenu& menu = NewCountingMenu("Menu", 2.0f);
  menu.Show();
  // 0.1 s lands inside the fade, while the 0.35 s used elsewhere is enough to finish it.
  tw.StepSeconds(0.1);
  const float alphaMidway = Alpha(menu);
  EXPECT_GT(alphaMidway, 0.0f);
  EXPECT_LT(alphaMidway, 1.0f);
  menu.Hide();
  Step();
  EXPECT_LT(Alpha(menu), alphaMidway);  // heading down at once, no jump to either end
  EXPECT_GT(Alpha(menu), 0.0f);
  tw.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
  EXPECT_NEAR(Y(menu), 1.9f, 1e-5f);
  EXPECT_FALSE(engine::Tweens::IsTweening(menu.TweenId()));
}

TEST_F(GameContextMenuTest, MenusOnObjectsOfTheSameNameStopEachOthersTweens) {
  CountingMenu& a = NewCountingMenu("Twin", 2.0f);
  CountingMenu& b = NewCountingMenu("Twin", 4.0f);
  a.Show();
  b.Show();  // kills a's tweens where they stand
  tw.StepSeconds(0.4);
  // No tween step came between the two Show calls, so a is stopped at the alpha 0 it was created
  // with.
  EXPECT_FLOAT_EQ(Alpha(a), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(b), 1.0f);
}

TEST_F(GameContextMenuTest, CloseButtonHidesAndHiddenButtonsTakeNoPointer) {
  CountingMenu& menu = NewCountingMenu("Menu");
  engine::GameObject& action = Find(menu, "Action");
  int clicks = 0;
  NGUIButtonClickReporter::Sub(*action.GetComponent<engine::UIButton>(), [&] { ++clicks; });

  Tap(action);  // hidden: the tap goes through
  EXPECT_EQ(clicks, 0);

  menu.Show();
  // Action takes this tap without the test first stepping the fade to its end.
  Tap(action);
  EXPECT_EQ(clicks, 1);
  Tap(Find(menu, "Close"));
  EXPECT_EQ(menu.hides, 1);
  Tap(action);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GameContextMenuTest, SubscribingTwiceMakesOneClickRunBoth) {
  CountingMenu& menu = NewCountingMenu("Menu");
  engine::UIButton& button = *Find(menu, "Action").GetComponent<engine::UIButton>();
  std::string ran;
  NGUIButtonClickReporter::Sub(button, [&] { ran += "a"; });
  NGUIButtonClickReporter::Sub(button, [&] { ran += "b"; });
  menu.Show();
  Tap(button.gameObject());
  // One tap has to run each subscriber once and in order of subscription; a repeated run would
  // lengthen the string.
  EXPECT_EQ(ran, "ab");
}

TEST_F(GameContextMenuTest, AMenuWithoutCloseButtonStillShowsAndHides) {
  auto& menu = NewMenu<CountingMenu>("Bare", {"Action"}, {}, [](CountingMenu&) {});
  menu.Show();
  tw.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(Alpha(menu), 1.0f);
  menu.Hide();
  tw.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(Alpha(menu), 0.0f);
}

}  // namespace
}  // namespace frostpick
