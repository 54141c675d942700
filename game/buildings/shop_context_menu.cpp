/*
 * Sells the rucksack's whole stock of ice to the shop for gold. Start finds the rucksack and the
 * widgets and subscribes to the shop's offers. Each later event ends in UpdateState, which works
 * out the whole display anew from shop and rucksack. The click handlers repeat the checks behind
 * the buttons, so they don't depend on the display being current.
 */
#include "game/buildings/shop_context_menu.h"

#include <string>
#include <string_view>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/buildings/menu_widgets.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {
namespace {
constexpr std::string_view kClosed = "CLOSED";
constexpr std::string_view kNoIce = "NO ICE";
constexpr std::string_view kTooLittle = "TOO LITTLE";
}  // namespace

void ShopContextMenu::Reflect(engine::Fields<ShopContextMenu>& f) { f.Field("shop", &ShopContextMenu::shop); }

void ShopContextMenu::Start() {
  GameContextMenu::Start();
  rucksack_ = engine::FindObjectOfType<RucksackController>();
  const std::string name = gameObject().name();
  goldLabel_ = MenuWidgets::FindBelow<engine::UILabel>(transform(), "GoldLabel");
  iceblockLabel_ = MenuWidgets::FindBelow<engine::UILabel>(transform(), "IceblockLabel");
  buyButton_ = MenuWidgets::WireButton(*this, "BuyButton", &ShopContextMenu::OnBuyButtonClick);
  nextOfferButton_ = MenuWidgets::WireButton(*this, "NextOfferButton", &ShopContextMenu::OnNextOfferClick);
  sellCaption_ = MenuWidgets::CaptionOf(buyButton_.get());
  // Saved before the first UpdateState, which may overwrite the caption with a reason and needs
  // this text to restore it.
  if (const engine::UILabel* caption = sellCaption_.get()) sellText_ = caption->text();
  if (shop) shop->OffersUpdated.Add(this, &ShopContextMenu::OnOffersUpdated);
  else engine::Log::Error("Context menu '" + name + "': no shop set");
  UpdateState();
}

int32_t ShopContextMenu::Ice() const { return rucksack_ ? rucksack_->GetResourceAmount(ResourceType::ICEBLOCK) : 0; }

void ShopContextMenu::UpdateState() {
  const int32_t ice = Ice();
  const bool open = shop && shop->HasOffers();
  // CurrentOffer is read only while there are offers; a closed market counts as 0 gold.
  const int32_t gold = open ? ShopBuilding::GoldFor(shop->CurrentOffer(), ice) : 0;
  if (buyButton_) buyButton_->SetIsEnabled(ice > 0 && open && gold > 0);
  // Greyed out says nothing to some players: the caption says why there is no sale.
  if (engine::UILabel* caption = sellCaption_.get())
    caption->SetText(!open ? kClosed : ice <= 0 ? kNoIce : gold <= 0 ? kTooLittle : std::string_view(sellText_));
  // Doesn't ask for gold > 0: with 3 ice and an offer that comes to 0 gold, selling is off, but
  // the player can still skip to a better offer.
  if (nextOfferButton_) nextOfferButton_->SetIsEnabled(ice > 0 && open);
  if (iceblockLabel_) iceblockLabel_->SetText(open ? std::to_string(ice) : "---");
  if (goldLabel_) goldLabel_->SetText(open ? std::to_string(gold) : "---");
}

void ShopContextMenu::OnOffersUpdated() { UpdateState(); }

void ShopContextMenu::OnBuyButtonClick() {
  if (!shop || !rucksack_ || !shop->HasOffers()) return UpdateState();
  // Offer, ice and gold are fixed before Close and the withdrawal, so the payment can't be changed
  // by either.
  const ShopBuilding::ShopOffer offer = shop->CurrentOffer();
  const int32_t ice = Ice();
  const int32_t gold = ShopBuilding::GoldFor(offer, ice);
  // A sale worth nothing would take the ice and fail to pay: refuse it before anything moves.
  if (ice <= 0 || gold <= 0) return UpdateState();
  shop->Close();
  rucksack_->WithdrawResource(ResourceType::ICEBLOCK, ice);
  rucksack_->AddResource(Resource(ResourceType::GOLD, gold));
  // Reached only by completed sales; refused clicks return earlier.
  ++sales_;
  goldEarned_ += gold;
  UpdateState();
}

void ShopContextMenu::OnNextOfferClick() {
  if (shop && shop->HasOffers()) shop->NextOffer();
  UpdateState();
}

}  // namespace frostpick
