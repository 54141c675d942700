#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/data/reflection.h"
#include "game/buildings/building.h"
#include "game/core/display_text.h"

namespace frostpick {

// The market: once complete, it buys the rucksack's ice for gold at one of a small queue of random
// offers (0.1 to 0.3 gold a block). A sale, or skipping past the last offer, closes it; it reopens
// `offersGeneratePeriod` seconds of game time later with a fresh set. The queue is not saved: every
// start of the scene opens with a fresh set (made when the market starts, so one still under
// construction has offers ready at completion).
//
// Texts: GetDisplayText 0 "BUILD\n<added>/<cost>", 1 "MARKET\nOPEN" while open, otherwise
// "MARKET\nWILL OPEN\nIN <seconds, rounded half to even>".
class ShopBuilding : public Building, public IHasDisplayTextN {
 public:
  struct ShopOffer {
    float goldForIceblock = 0;
  };
  static constexpr float kLowestOffer = 0.1f;
  static constexpr float kHighestOffer = 0.3f;

  static void Reflect(engine::Fields<ShopBuilding>& f);

  // Designer settings.
  int32_t standardOfferCount = 3;
  float offersGeneratePeriod = 5;

  // A fresh set of offers has been made.
  engine::Event<> OffersUpdated;

  void Start() override;

  // Replaces the queue with standardOfferCount fresh offers, then fires OffersUpdated.
  void GenerateOffers();
  bool HasOffers() const;
  // The front offer, left in the queue. Throws InvalidOperationError while closed.
  ShopOffer CurrentOffer() const;
  // Removes and returns the front offer; closes the market when that was the last. Throws
  // InvalidOperationError while closed.
  ShopOffer NextOffer();
  // Drops the queue, schedules GenerateOffers after offersGeneratePeriod and notes the time.
  void Close();
  ShopOffer AcceptCurrentOffer();
  // offersGeneratePeriod − (now − the close), seconds of game time.
  float TimeUntilNewOffers() const;
  size_t OfferCount() const { return offers_ ? offers_->size() : 0; }

  // Throws std::out_of_range "No text index" outside 0..1.
  std::string GetDisplayText(int32_t index) const override;
  void WriteDisplayTextN(int32_t index, std::string& out) const override;

  // Gold for `ice` blocks at `offer`: offer × ice, rounded half to even.
  static int32_t GoldFor(const ShopOffer& offer, int32_t ice);

 private:
  std::optional<std::deque<ShopOffer>> offers_;
  double shopClosedTimestamp_ = 0;
};

}  // namespace frostpick
