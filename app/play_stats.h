#pragma once
#include <cstdint>
#include <vector>

#include "app/run_summary.h"
#include "engine/core/object.h"

namespace frostpick::Helpers {
class Mediator;
}
namespace frostpick::GameMessages {
struct ResourceMined;
struct ResourcePickedUp;
}  // namespace frostpick::GameMessages
namespace engine {
class World;
}

namespace frostpick {

// What a run of the game did, for its summary line: ice mined (sum of ResourceMined amounts) and
// picked up (sum of ResourcePickedUp amounts), heard on the play scene's bus; saves (made by the save
// controllers since this was constructed); and, when asked, the rucksack and the buildings as they stand.
//
// Call Watch() before each frame: it notices a new play scene (a new bus) and listens to it. Construct
// after the world and let it go before the world.
class PlayStats {
 public:
  explicit PlayStats(engine::World& world);
  ~PlayStats();
  PlayStats(const PlayStats&) = delete;
  PlayStats& operator=(const PlayStats&) = delete;

  void Watch();

  int64_t iceMined() const { return iceMined_; }
  int64_t icePickedUp() const { return icePickedUp_; }
  int64_t saves() const;

  // Adds the counters and the scene's state ("ice", "gold", "gold_earned" and "sales" at the market,
  // "pickaxe_level", "fridge_level", "fridge_stock", "fridge_capacity", "buildings_completed", "buildings_total", hidden buildings included)
  // to `summary`. Call while the play scene is still loaded (before the world quits).
  void Fill(RunSummary& summary) const;
  // "ice 120 · gold 0 · buildings 1/3" for progress lines.
  std::string ProgressText() const;

 private:
  void OnMined(const GameMessages::ResourceMined& m);
  void OnPickedUp(const GameMessages::ResourcePickedUp& m);
  void Unsubscribe();

  engine::World& world_;
  engine::Ref<frostpick::Helpers::Mediator> bus_;
  int64_t iceMined_ = 0;
  int64_t icePickedUp_ = 0;
  int64_t savesBefore_ = 0;
};

}  // namespace frostpick
