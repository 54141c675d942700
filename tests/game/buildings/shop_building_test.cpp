/*
 * Covers a market that trades ice for gold, and the menu through which the player sells. The shop
 * holds a set of three offers; a click on the next-offer button uses one up, a sale ends the set,
 * and a closed market counts five seconds down before a fresh set arrives. The menu reads both the
 * offer and the rucksack, so its buttons depend on the two together.
 */
#include "game/buildings/shop_building.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/buildings/shop_context_menu.h"
#include "tests/game/buildings/economy_fixture.h"

namespace frostpick {
namespace {

class ShopTest : public frostpick_test::EconomyWorldTest {
 protected:
  ShopBuilding* shop = nullptr;
  ShopContextMenu* menu = nullptr;
  int offersUpdated = 0;

  void SetUp() override {
    EconomyWorldTest::SetUp();
    shop = &NewBuildingOf<ShopBuilding>("Market", 200);
    shop->OffersUpdated.Add([this] { ++offersUpdated; });
    menu = &NewMenu<ShopContextMenu>("MarketMenu", {"BuyButton", "NextOfferButton"}, {"GoldLabel", "IceblockLabel"},
                                     [this](ShopContextMenu& m) { m.shop = shop; });
    if (engine::Transform* button = menu->transform().Find("BuyButton"))
      Create("Text", button).AddComponent<engine::UILabel>()->SetText("SELL");
    Step();
    Finish(*shop);
    // The rucksack is still empty at this point, so a test that gives ice calls Show again for the
    // menu to read the new amount.
    menu->Show();
  }
  std::string Gold() const { return menu->GoldLabel()->text(); }
  std::string Ice() const { return menu->IceblockLabel()->text(); }
  // What the sell button says: why it cannot sell, in words, not by its grey alone.
  std::string SellCaption() const {
    return menu->BuyButton()->transform().Find("Text")->gameObject().GetComponent<engine::UILabel>()->text();
  }
};

TEST_F(ShopTest, AFreshSetHasThreeOffersInRangeAndOpensTheMarket) {
  EXPECT_TRUE(shop->HasOffers());
  EXPECT_EQ(shop->OfferCount(), 3u);
  EXPECT_EQ(shop->GetDisplayText(1), "MARKET\nOPEN");
  for (int i = 0; i < 3; ++i) {
    const float p = shop->NextOffer().goldForIceblock;
    EXPECT_GE(p, 0.1f);
    EXPECT_LE(p, 0.3f);
  }
}

// 0.25 × 10 is 2.5 and goes down to 2, where rounding halves up would give 3; 0.25 × 14 is 3.5 and
// goes up to 4.
TEST(ShopGold, RoundsHalvesToEven) {
  struct Row {
    float offer;
    int32_t ice, gold;
  };
  for (const Row r : {Row{0.25f, 10, 2}, Row{0.25f, 14, 4}, Row{0.2f, 50, 10}, Row{0.2f, 2, 0}, Row{0.3f, 5, 2}})
    EXPECT_EQ(ShopBuilding::GoldFor({r.offer}, r.ice), r.gold) << r.offer << " x " << r.ice;
}

TEST_F(ShopTest, SkipSkipSkipClosesAndCountsDownToANewSet) {
  // The label binders write into one kept string: a shorter text after a longer must not keep a tail.
  std::string kept;
  const auto sign = [&] {
    shop->WriteDisplayTextN(1, kept);
    return kept;
  };
  EXPECT_EQ(sign(), "MARKET\nOPEN");
  Give(ResourceType::ICEBLOCK, 50);
  menu->Show();
  // Skips don't raise the event: the check at the end allows for just one more, from the new set.
  const int before = offersUpdated;
  menu->OnNextOfferClick();
  menu->OnNextOfferClick();
  EXPECT_EQ(shop->OfferCount(), 1u);
  // With one offer left the button still works, since skipping that one is what closes the market.
  EXPECT_TRUE(menu->NextOfferButton()->isEnabled());
  menu->OnNextOfferClick();
  EXPECT_FALSE(shop->HasOffers());
  EXPECT_EQ(Gold(), "---");
  EXPECT_EQ(Ice(), "---");
  EXPECT_FALSE(menu->BuyButton()->isEnabled());
  EXPECT_FALSE(menu->NextOfferButton()->isEnabled());
  EXPECT_EQ(shop->GetDisplayText(1), "MARKET\nWILL OPEN\nIN 5");
  EXPECT_EQ(sign(), "MARKET\nWILL OPEN\nIN 5");
  tw.StepSeconds(1.5);
  EXPECT_EQ(shop->GetDisplayText(1), "MARKET\nWILL OPEN\nIN 4");  // 3.5 rounds to the even 4
  // 1.5 + 3.6 = 5.1 s, just past the countdown.
  tw.StepSeconds(3.6);
  EXPECT_TRUE(shop->HasOffers());
  EXPECT_EQ(sign(), "MARKET\nOPEN");
  EXPECT_EQ(offersUpdated, before + 1);
  EXPECT_TRUE(menu->BuyButton()->isEnabled());  // the open menu follows the fresh set
  EXPECT_EQ(Ice(), "50");
}

TEST_F(ShopTest, ASaleTakesAllTheIceForTheRoundedGoldAndCloses) {
  Give(ResourceType::ICEBLOCK, 50);
  menu->Show();
  const float offer = shop->CurrentOffer().goldForIceblock;
  // Worked out before the tap, because the sale closes the market. Even at the lowest price, 0.1,
  // 50 blocks are worth 5 gold, so the sale can't be refused as too small.
  const int32_t gold = ShopBuilding::GoldFor({offer}, 50);
  EXPECT_EQ(Ice(), "50");
  EXPECT_EQ(Gold(), std::to_string(gold));
  EXPECT_EQ(SellCaption(), "SELL");
  Tap(menu->BuyButton()->gameObject());
  EXPECT_EQ(Has(ResourceType::ICEBLOCK), 0);
  EXPECT_EQ(Has(ResourceType::GOLD), gold);
  EXPECT_FALSE(shop->HasOffers());
  EXPECT_EQ(menu->Sales(), 1);
  EXPECT_EQ(Gold(), "---");
  // The ice is gone too, but a closed market takes precedence over the NO ICE text.
  EXPECT_EQ(SellCaption(), "CLOSED");
}

TEST_F(ShopTest, ASaleWorthNoGoldIsRefusedBeforeAnythingIsWithdrawn) {
  Give(ResourceType::ICEBLOCK, 1);  // 1 block at most 0.3 gold: rounds to 0
  menu->Show();
  EXPECT_EQ(Ice(), "1");
  EXPECT_EQ(Gold(), "0");
  EXPECT_FALSE(menu->BuyButton()->isEnabled());
  EXPECT_EQ(SellCaption(), "TOO LITTLE");
  EXPECT_TRUE(menu->NextOfferButton()->isEnabled());
  // A direct call bypasses the disabled button, so the handler must refuse on its own before it
  // withdraws the ice.
  menu->OnBuyButtonClick();  // even called directly
  EXPECT_EQ(Has(ResourceType::ICEBLOCK), 1);
  EXPECT_EQ(Has(ResourceType::GOLD), 0);
  EXPECT_TRUE(shop->HasOffers());
  EXPECT_EQ(menu->Sales(), 0);
}

TEST_F(ShopTest, AnEmptyRucksackDisablesBothButtons) {
  menu->Show();
  EXPECT_FALSE(menu->BuyButton()->isEnabled());
  EXPECT_FALSE(menu->NextOfferButton()->isEnabled());
  EXPECT_EQ(Ice(), "0");
  EXPECT_EQ(SellCaption(), "NO ICE");
}

TEST_F(ShopTest, AMarketStillUnderConstructionHasOffersAtCompletion) {
  auto& later = NewBuildingOf<ShopBuilding>("Market2", 200);
  // Checked without Finish: the offers are there before the first unit is paid, while index 0
  // still shows the building cost.
  Step();
  EXPECT_TRUE(later.HasOffers());
  EXPECT_EQ(later.GetDisplayText(0), "BUILD\n0/200");
  EXPECT_THROW(later.GetDisplayText(2), std::out_of_range);
}

}  // namespace
}  // namespace frostpick
