#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class World;
}
namespace frostpick {

class Building;
class FridgeBuilding;
class Pickaxe;

// When the run reached each of its goals, in game seconds: a construction finished, an upgrade bought
// (pickaxe or fridge), a level won. For the summary's "goals", from which the pacing is read (the
// longest stretch without one).
//
// Call Watch() once before each frame. A scene that opens or closes is looked at again two frames
// later, once its saved game is in place, so what a save brings back (buildings standing, levels
// bought) counts as the starting point, not as goals.
class GoalLog {
 public:
  explicit GoalLog(engine::World& world);
  ~GoalLog();
  GoalLog(const GoalLog&) = delete;
  GoalLog& operator=(const GoalLog&) = delete;

  void Watch();
  const std::vector<double>& Times() const { return times_; }

 private:
  struct Seen {
    engine::Ref<Building> building;
    bool complete = false;
  };
  void Rescan();
  void Reached();

  engine::World& world_;
  engine::ListenerHandle loaded_, unloaded_;
  int rescanIn_ = 0;
  std::vector<Seen> buildings_;
  std::vector<std::pair<engine::Ref<FridgeBuilding>, int32_t>> fridges_;
  engine::Ref<Pickaxe> pickaxe_;
  int32_t pickaxeLevel_ = 0;
  int32_t levelsWon_ = 0;
  std::vector<double> times_;
};

}  // namespace frostpick
