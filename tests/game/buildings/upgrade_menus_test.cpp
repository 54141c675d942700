/*
 * Drives the smithy and fridge upgrade menus by tapping their real button objects, then checks the
 * price label, the button state, the gold left and the level reached. The fixture builds one
 * pickaxe and one smithy menu for each test, and the fridge tests add their own building and menu.
 * The order is always the same: set level and gold, call Show, then read or tap, because an open
 * menu does not notice gold that changes behind its back. A purchase made through the menu does
 * refresh it.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/buildings/fridge_building.h"
#include "game/buildings/smithy_building.h"
#include "game/buildings/smithy_context_menu.h"
#include "game/buildings/upgrade_context_menu.h"
#include "game/world/avatar/pickaxe.h"
#include "tests/game/buildings/economy_fixture.h"

namespace frostpick {
namespace {

using engine::LogLevel;

class UpgradeMenusTest : public frostpick_test::EconomyWorldTest {
 protected:
  Pickaxe* pickaxe = nullptr;
  SmithyContextMenu* smithyMenu = nullptr;

  // The base SetUp goes first, since the rucksack and the world that Create uses belong to it. The
  // caption must exist as a child named Text before the step runs the menu for the first time.
  void SetUp() override {
    EconomyWorldTest::SetUp();
    pickaxe = Create("Pickaxe").AddComponent<Pickaxe>();
    smithyMenu = &NewMenu<SmithyContextMenu>("SmithyMenu", {"UpgradeButton"}, {"PriceLabel"}, [](auto&) {});
    // The button's caption, as the prefabs give it one.
    if (engine::Transform* button = smithyMenu->transform().Find("UpgradeButton"))
      Create("Text", button).AddComponent<engine::UILabel>()->SetText("UPGRADE");
    Step();
  }
  void LoadPickaxe(int level) { Load(*pickaxe, "{\"level\":" + std::to_string(level) + "}"); }
  // Sets an exact balance whatever was held before: going from 99 to 100 withdraws 99 and then
  // gives 100. An amount of zero only empties the rucksack.
  void SetGold(int32_t amount) {
    const int32_t has = Has(ResourceType::GOLD);
    if (has > 0) rucksack->WithdrawResource(ResourceType::GOLD, has);
    if (amount > 0) Give(ResourceType::GOLD, amount);
  }
};

TEST_F(UpgradeMenusTest, SmithyEnablesItsButtonFromThePriceOnAndBuysOneLevel) {
  LoadPickaxe(1);  // the next level costs 100
  SetGold(99);
  smithyMenu->Show();
  EXPECT_EQ(smithyMenu->Price()->text(), "100");
  EXPECT_FALSE(smithyMenu->Button()->isEnabled());

  SetGold(100);
  EXPECT_FALSE(smithyMenu->Button()->isEnabled());  // a shown menu does not follow the rucksack
  smithyMenu->Show();
  EXPECT_TRUE(smithyMenu->Button()->isEnabled());
  Tap(smithyMenu->Button()->gameObject());
  // The price of 100 takes all the gold. The menu then shows the next price, 220, without another
  // Show, and 0 gold disables the button.
  EXPECT_EQ(Has(ResourceType::GOLD), 0);
  EXPECT_EQ(pickaxe->Level(), 2);
  EXPECT_EQ(smithyMenu->Price()->text(), "220");
  EXPECT_FALSE(smithyMenu->Button()->isEnabled());
}

TEST_F(UpgradeMenusTest, SmithyAtTheLastLevelShowsDashesWhateverTheGold) {
  // Levels count from 0, so kLevels - 1 is the last one and has no next price.
  LoadPickaxe(Pickaxe::kLevels - 1);
  SetGold(1000000);
  smithyMenu->Show();
  EXPECT_EQ(smithyMenu->Price()->text(), "---");
  EXPECT_FALSE(smithyMenu->Button()->isEnabled());
}

// A greyed-out button alone tells some players nothing: its caption says what is missing, or that
// nothing is left to buy, and comes back once it can buy.
TEST_F(UpgradeMenusTest, SmithyButtonSaysInWordsWhyItCannotBuy) {
  struct Case {
    int level;
    int32_t gold;
    const char* caption;
    bool enabled;
  };
  // The caption gives the shortfall: a price of 100 with 40 gold leaves 60 to find. The level 0
  // case comes right after MAX LEVEL, so it also proves that the normal caption is restored.
  for (const Case c : {Case{1, 40, "NEED 60 MORE", false}, Case{1, 0, "NEED 100 MORE", false},
                       Case{1, 100, "UPGRADE", true}, Case{Pickaxe::kLevels - 1, 1000000, "MAX LEVEL", false},
                       Case{0, 50, "UPGRADE", true}}) {
    LoadPickaxe(c.level);
    SetGold(c.gold);
    smithyMenu->Show();
    const engine::Transform* caption = smithyMenu->Button()->transform().Find("Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject().GetComponent<engine::UILabel>()->text(), c.caption) << c.level << " " << c.gold;
    EXPECT_EQ(smithyMenu->Button()->isEnabled(), c.enabled) << c.level << " " << c.gold;
  }
}

TEST_F(UpgradeMenusTest, FridgeMenuUpgradesOnceAndStopsAtTheLastLevel) {
  auto& fridge = NewBuildingOf<FridgeBuilding>("Fridge", 300);
  Finish(fridge);
  auto& menu = NewMenu<UpgradeContextMenu>("FridgeMenu", {"UpgradeButton"}, {"PriceLabel"},
                                           [&](UpgradeContextMenu& m) { m.building = &fridge; });
  Step();
  int upgrades = 0;
  fridge.OnBuildingUpgrade().Add([&] { ++upgrades; });
  // 250 covers the first price of 200 but leaves 50, too little for the next price of 300.
  SetGold(250);
  menu.Show();
  EXPECT_EQ(menu.Price()->text(), "200");
  ASSERT_TRUE(menu.Button()->isEnabled());
  Tap(menu.Button()->gameObject());
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(fridge.UpgradeLevel(), 1);
  EXPECT_EQ(Has(ResourceType::GOLD), 50);
  EXPECT_EQ(menu.Price()->text(), "300");
  EXPECT_FALSE(menu.Button()->isEnabled());

  // Nine direct calls on top of the one tap make ten upgrades, which reaches the last level.
  for (int i = 1; i < 10; ++i) fridge.Upgrade();
  SetGold(1000000);
  menu.Show();
  EXPECT_EQ(menu.Price()->text(), "---");
  EXPECT_FALSE(menu.Button()->isEnabled());
}

TEST_F(UpgradeMenusTest, AnUpgradeMenuOnABuildingWithoutLevelsSaysSo) {
  auto& smithy = NewBuildingOf<SmithyBuilding>("Smithy");
  NewMenu<UpgradeContextMenu>("WrongMenu", {"UpgradeButton"}, {"PriceLabel"},
                              [&](UpgradeContextMenu& m) { m.building = &smithy; });
  // The error comes from the step alone; the menu is never shown.
  Step();
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Not an upgradable building in WrongMenu"));
  EXPECT_EQ(smithy.GetDisplayText(0), "BUILD\n0/100");
  EXPECT_THROW(smithy.GetDisplayText(1), std::out_of_range);
}

}  // namespace
}  // namespace frostpick
