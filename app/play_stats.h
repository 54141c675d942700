#pragma once
#include <cstdint>
#include <string>

#include "app/run_summary.h"
#include "game/session.h"

namespace engine {
class World;
}

namespace frostpick {

// What a run of the game did, for its summary line: ice mined and picked up, heard on the play scene's
// bus (Session::IceTally); saves (made by the save controllers since this was constructed); and, when
// asked, the rucksack and the buildings as they stand.
//
// Call Watch() before each frame: it notices a new play scene (a new bus) and listens to it. Construct
// after the world and let it go before the world.
class PlayStats {
 public:
  explicit PlayStats(engine::World& world);

  void Watch() { tally_.Watch(); }

  int64_t iceMined() const { return tally_.Mined(); }
  int64_t icePickedUp() const { return tally_.PickedUp(); }
  int64_t saves() const;

  // Adds the counters and the scene's state ("ice", "gold", "gold_earned" and "sales" at the market,
  // "pickaxe_level", "fridge_level", "fridge_stock", "fridge_capacity", "buildings_completed", "buildings_total", hidden buildings included)
  // to `summary`. Call while the play scene is still loaded (before the world quits).
  void Fill(RunSummary& summary) const;
  // "ice 120 · mined 40 · buildings 1/3 · saves 2" for progress lines.
  std::string ProgressText() const;

 private:
  engine::World& world_;
  Session::IceTally tally_;
  int64_t savesBefore_ = 0;
};

}  // namespace frostpick
