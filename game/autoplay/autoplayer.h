#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/autoplay/screen_tapper.h"

namespace engine {
class PointerDevice;
class World;
}  // namespace engine
namespace frostpick {

class Building;
class BuildingTrigger;
class MiningController;
class Player;
class ResourcePickup;
class ResourceSource;
class RucksackController;
class BuildingProcessController;

namespace Autoplay {

// A built-in player for demos and whole-game tests. Before every frame it looks at the scene as the
// last frame left it, picks a goal as a person would — mine the nearest source that still holds ice,
// gather pickups lying on the ground, carry the ice to the cheapest unfinished site it can feed — and
// steers there with the primary pointer only: press, drag toward the goal, release to stand still
// (to swing at a source or to stay in a site). Screen right is world +x, screen up is world +z.
//
// It never changes game state; everything it does goes through the pointer and so through the game's
// InputController. It holds its view of the scene weakly, so scene loads and destroyed objects are
// simply noticed. Without a player in the scene it keeps the pointer up, but for a tap now and then on
// the main menu and the end screen (ScreenTapper) to go on into play.
class Autoplayer {
 public:
  enum class Goal { None, Mine, Collect, Build };

  struct Settings {
    engine::Vector2 pressPoint{640, 360};  // pixels, bottom-left origin; where every drag begins
    float dragPixels = 200;                // how far the pointer is dragged (full deflection or more)
    float pickupRadius = 6;                // pickups closer than this (world units) are worth a detour
    int32_t carryEnough = 250;             // ice worth a walk to a site that needs more than this
  };

  explicit Autoplayer(engine::World& world);
  Autoplayer(engine::World& world, Settings settings);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Call once before each frame of the world.
  void BeforeFrame();

  Goal CurrentGoal() const { return goal_; }
  // Goals started so far, by kind (a goal kept across frames counts once).
  int GoalsStarted(Goal g) const { return started_[static_cast<int>(g)]; }

 private:
  void Refresh();
  void ChooseGoal(const Player& player);
  bool KeepGoal(const Player& player) const;
  Building* CheapestFeedableSite(int32_t ice, int32_t& batch, BuildingTrigger*& site) const;
  void Steer(const Player& player);
  void DragToward(engine::Vector2 worldDirection);
  void LetGo();
  void SetGoal(Goal g);
  int32_t Ice() const;

  engine::World& world_;
  engine::PointerDevice& pointer_;
  Settings settings_;
  // The menu and the end screen, tapped through where there is no avatar.
  ScreenTapper screens_;

  // The scene as last looked at; refreshed every few frames and whenever the player is gone.
  engine::Ref<Player> player_;
  engine::Ref<RucksackController> rucksack_;
  engine::Ref<MiningController> mining_;
  engine::Ref<BuildingProcessController> process_;
  std::vector<engine::Ref<ResourceSource>> sources_;
  std::vector<engine::Ref<ResourcePickup>> pickups_;
  std::vector<engine::Ref<BuildingTrigger>> sites_;
  // Scratch for the finds of a refresh, kept so that a warm refresh allocates nothing.
  std::vector<ResourceSource*> foundSources_;
  std::vector<ResourcePickup*> foundPickups_;
  std::vector<BuildingTrigger*> foundSites_;
  int framesToRefresh_ = 0;

  Goal goal_ = Goal::None;
  engine::Ref<ResourceSource> source_;
  engine::Ref<ResourcePickup> pickup_;
  engine::Ref<BuildingTrigger> site_;
  int started_[4] = {0, 0, 0, 0};

  bool held_ = false;
  // Getting stuck behind something: no progress toward the goal for a while starts a sidestep.
  float bestDistance_ = 0;
  double lastProgressTime_ = 0;
  double detourUntil_ = 0;
  float detourSign_ = 1;
  int detours_ = 0;
  // A goal it could not reach is left alone for a while.
  engine::Ref<engine::Object> givenUp_;
  double givenUpUntil_ = 0;
};

}  // namespace Autoplay

}  // namespace frostpick
