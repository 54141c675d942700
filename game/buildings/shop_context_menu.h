#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/game_context_menu.h"
#include "game/buildings/shop_building.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace frostpick {

class RucksackController;

// The market's menu: what the whole rucksack of ice fetches at the current offer, a button to sell it
// all ("BuyButton", the market buys) and one to skip to the next offer ("NextOfferButton"); the labels
// "IceblockLabel" and "GoldLabel" show the ice and the gold, or "---" while the market is closed. All
// four are found by name below the menu when it starts.
//
// Both buttons are enabled only while the market is open and the rucksack holds ice; the sell button
// also only while the sale comes to at least 1 gold, and while it cannot sell its caption says why
// ("CLOSED", "NO ICE", "TOO LITTLE"): a sale that would round to 0 gold is refused
// before anything is withdrawn (the ice stays, the market stays open, the gold label shows 0).
// The menu refreshes when shown, when fresh offers arrive and after its own buttons.
class ShopContextMenu : public GameContextMenu {
 public:
  static void Reflect(engine::Fields<ShopContextMenu>& f);

  void Start() override;

  void UpdateState();
  void OnOffersUpdated();
  void OnBuyButtonClick();
  void OnNextOfferClick();

  engine::Ref<ShopBuilding> shop;

  engine::UIButton* BuyButton() const { return buyButton_.get(); }
  engine::UIButton* NextOfferButton() const { return nextOfferButton_.get(); }
  engine::UILabel* GoldLabel() const { return goldLabel_.get(); }
  engine::UILabel* IceblockLabel() const { return iceblockLabel_.get(); }
  // Sales made through this menu since the scene started.
  int Sales() const { return sales_; }
  // Gold those sales paid.
  int64_t GoldEarned() const { return goldEarned_; }

 protected:
  void OnShow() override { UpdateState(); }

 private:
  int32_t Ice() const;

  engine::Ref<engine::UIButton> buyButton_;
  engine::Ref<engine::UIButton> nextOfferButton_;
  engine::Ref<engine::UILabel> goldLabel_;
  engine::Ref<engine::UILabel> iceblockLabel_;
  engine::Ref<RucksackController> rucksack_;
  engine::Ref<engine::UILabel> sellCaption_;  // the sell button's caption
  std::string sellText_;                      // what it says as designed
  int sales_ = 0;
  int64_t goldEarned_ = 0;
};

}  // namespace frostpick
