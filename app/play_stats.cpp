/*
 * Turns a run's counters into summary members and progress text. The ice counts come from the
 * tally that Watch() keeps going, the save count is measured from a baseline taken at
 * construction, and the other figures are read from the world afresh on each call.
 */
#include "app/play_stats.h"

#include <string>

namespace frostpick {

PlayStats::PlayStats(engine::World& world) : world_(world), savesBefore_(Session::SavesMade()) {}

// SavesMade() also counts saves from before this object: with 5 at construction and 7 now, the
// result is 2.
int64_t PlayStats::saves() const { return Session::SavesMade() - savesBefore_; }

void PlayStats::Fill(RunSummary& summary) const {
  const Session::SceneFigures f = Session::ReadSceneFigures(world_);
  // The casts choose the overload: an int or a long converts equally well to double and to long
  // long, so the bare value would be ambiguous.
  summary.Set("ice_mined", static_cast<long long>(iceMined()));
  summary.Set("ice_picked_up", static_cast<long long>(icePickedUp()));
  summary.Set("ice", static_cast<long long>(f.ice));
  summary.Set("gold", static_cast<long long>(f.gold));
  summary.Set("gold_earned", static_cast<long long>(f.goldEarned));
  summary.Set("sales", static_cast<long long>(f.sales));
  summary.Set("pickaxe_level", static_cast<long long>(f.pickaxeLevel));
  summary.Set("fridge_level", static_cast<long long>(f.fridgeLevel));
  summary.Set("fridge_stock", static_cast<long long>(f.fridgeStock));
  summary.Set("fridge_capacity", static_cast<long long>(f.fridgeCapacity));
  summary.Set("buildings_completed", static_cast<long long>(f.buildingsCompleted));
  summary.Set("buildings_total", static_cast<long long>(f.buildingsTotal));
  summary.Set("saves", static_cast<long long>(saves()));
}

std::string PlayStats::ProgressText() const {
  const Session::SceneFigures f = Session::ReadSceneFigures(world_);
  return "ice " + std::to_string(f.ice) + " · mined " + std::to_string(iceMined()) + " · buildings " +
         std::to_string(f.buildingsCompleted) + "/" + std::to_string(f.buildingsTotal) + " · saves " +
         std::to_string(saves());
}

}  // namespace frostpick
