/*
 * Runs the market as a cycle of opening, offering and closing. GenerateOffers fills the queue,
 * NextOffer and AcceptCurrentOffer consume it, and Close drops it and schedules the next
 * GenerateOffers. The optional queue is the open or closed state itself, and the timestamp taken
 * in Close feeds the countdown text.
 */
#include "game/buildings/shop_building.h"

#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/core/errors.h"
#include "game/core/rounding.h"
#include "game/core/text_compose.h"

namespace frostpick {

void ShopBuilding::Reflect(engine::Fields<ShopBuilding>& f) {
  f.Field("standardOfferCount", &ShopBuilding::standardOfferCount)
      .Field("offersGeneratePeriod", &ShopBuilding::offersGeneratePeriod);
}

void ShopBuilding::Start() { GenerateOffers(); }

void ShopBuilding::GenerateOffers() {
  offers_.emplace();
  for (int32_t i = 0; i < standardOfferCount; ++i)
    offers_->push_back(ShopOffer{engine::Random::Range(kLowestOffer, kHighestOffer)});
  // Fired after the queue is filled, so listeners can already read the new offers.
  OffersUpdated.Invoke();
}

// An existing but empty queue counts as closed too.
bool ShopBuilding::HasOffers() const { return offers_ && !offers_->empty(); }

ShopBuilding::ShopOffer ShopBuilding::CurrentOffer() const {
  if (!HasOffers()) throw Helpers::InvalidOperationError("The market is closed: no current offer");
  return offers_->front();
}

ShopBuilding::ShopOffer ShopBuilding::NextOffer() {
  if (!HasOffers()) throw Helpers::InvalidOperationError("The market is closed: no offer to skip");
  // Copied before the pop, which destroys the element in the queue.
  const ShopOffer front = offers_->front();
  offers_->pop_front();
  if (offers_->empty()) Close();
  return front;
}

void ShopBuilding::Close() {
  offers_.reset();
  // Cancelling first leaves a single reopening pending, counted from the latest close.
  CancelInvoke("GenerateOffers");
  Invoke("GenerateOffers", offersGeneratePeriod, [this] { GenerateOffers(); });
  shopClosedTimestamp_ = engine::Time::timeAsDouble();
}

ShopBuilding::ShopOffer ShopBuilding::AcceptCurrentOffer() {
  // Throws while closed, before Close could restart the waiting period. The copy is needed because
  // Close discards the whole queue, including offers not yet seen.
  const ShopOffer offer = CurrentOffer();
  Close();
  return offer;
}

float ShopBuilding::TimeUntilNewOffers() const {
  // Subtracted as doubles and only then narrowed, which keeps small differences exact late in a
  // long session. With a period of 5, closed at 12.0 and now 13.5, it returns 3.5.
  return offersGeneratePeriod - static_cast<float>(engine::Time::timeAsDouble() - shopClosedTimestamp_);
}

// At 0.25 gold a block, 10 blocks come to 2.5 and pay 2, while 14 come to 3.5 and pay 4.
int32_t ShopBuilding::GoldFor(const ShopOffer& offer, int32_t ice) {
  return Helpers::RoundToInt(offer.goldForIceblock * static_cast<float>(ice));
}

std::string ShopBuilding::GetDisplayText(int32_t index) const {
  return TextCompose::Composed([&](std::string& out) { WriteDisplayTextN(index, out); });
}

void ShopBuilding::WriteDisplayTextN(int32_t index, std::string& out) const {
  switch (index) {
    case 0:
      return TextCompose::WriteRatio(out, "BUILD\n", resourcesAdded, resourceCost);
    case 1:
      if (HasOffers()) {
        out.assign("MARKET\nOPEN");
      } else {
        out.assign("MARKET\nWILL OPEN\nIN ");
        TextCompose::AppendDecimal(out, Helpers::RoundToInt(TimeUntilNewOffers()));
      }
      return;
    default:
      throw std::out_of_range("No text index");
  }
}

}  // namespace frostpick
