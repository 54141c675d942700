#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/autoplay/screen_tapper.h"
#include "game/autoplay/walker.h"

namespace engine {
class GameObject;
class PointerDevice;
class Scene;
class UIButton;
class World;
enum class LoadSceneMode;
}  // namespace engine
namespace frostpick {

enum class ResourceType : int32_t;
class Building;
class BuildingProcessController;
class BuildingTrigger;
class ContextMenuTrigger;
class FridgeBuilding;
class GameContextMenu;
class InputController;
class InteractiveTrigger;
class MiningController;
class Pickaxe;
class Player;
class ResourcePickup;
class ResourceSource;
class RucksackController;
class ShopBuilding;
class WelcomeBackPanel;
namespace Helpers {
class Mediator;
}
namespace GameMessages {
struct ResourceMined;
}

namespace Autoplay {

// A built-in player for demos and whole-game tests. Before every frame it looks at the scene as the
// last frame left it and picks a goal as a person would: gather pickups lying close by, buy an upgrade it
// can pay for, carry ice to the cheapest unfinished site it can feed, fetch the fridge's stock when it
// is worth the walk, sell a rucksack of ice at the market once nothing is left to build, or mine the
// nearest source that still holds ice. It steers with the primary pointer only: press, drag toward the
// goal, release to stand still (to swing at a source, stay in a site or stand at a menu). At a menu it
// waits until the menu has faded in, then taps its buttons where they show on screen: at the market
// it takes an offer of at least `goodOffer` gold a block (or the last one) and skips poorer ones.
// Screen right is world +x, screen up is world +z.
//
// It never changes game state; everything it does goes through the pointer and so through the game's
// InputController and the widget toolkit. Its view of the scene is gathered when a scene loads or
// unloads (objects that are switched off are kept and skipped while they are off), and the pickups
// again after the bus announces mined ice, so a frame costs no scene search. It holds everything
// weakly; without a player in the scene it keeps the pointer up, but for a tap now and then on the main
// menu and the end screen (ScreenTapper) to go on into play.
class Autoplayer {
 public:
  enum class Goal { None, Mine, Collect, Build, EmptyFridge, Sell, Upgrade };
  static constexpr int kGoals = 7;

  struct Settings {
    engine::Vector2 pressPoint{640, 360};  // pixels, bottom-left origin; where every drag begins
    float dragPixels = 200;                // how far the pointer is dragged (full deflection or more)
    float pickupRadius = 6;                // pickups closer than this (world units) are worth a detour
    int32_t carryEnough = 250;             // ice worth a walk to a site that needs more than this
    int32_t sellAt = 150;                  // ice worth a walk to the market
    float goodOffer = 0.2f;                // gold a block worth taking while other offers remain
    float fridgeWorthFraction = 0.5f;      // a fridge this full is worth a walk
    int32_t goldEnough = 400;              // gold worth a walk to a site of gold that needs more
  };

  explicit Autoplayer(engine::World& world);
  Autoplayer(engine::World& world, Settings settings);
  // Steers `pointer` instead of the world's own: the browser build hands what it does to the page as
  // touch events, which come back in through the window like a person's. `pointer` must outlive this.
  Autoplayer(engine::World& world, engine::PointerDevice& pointer, Settings settings);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Call once before each frame of the world.
  void BeforeFrame();

  Goal CurrentGoal() const { return goal_; }
  // Goals started so far, by kind (a goal kept across frames counts once).
  int GoalsStarted(Goal g) const { return started_[static_cast<int>(g)]; }
  // Taps on menu buttons so far.
  int Taps() const { return taps_; }
  // Full scans of the scene so far (scene loads and unloads, a lost player).
  int Scans() const { return scans_; }

 private:
  enum class Upgrade { None, Pickaxe, Fridge };

  void Scan();
  void ScanPickups();
  void WatchBus();
  void OnMined(const GameMessages::ResourceMined& message);
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  void OnSceneUnloaded(engine::Scene& scene);

  void ChooseGoal(const Player& player);
  bool KeepGoal(const Player& player) const;
  // The unfinished open site of `type` nearest to done whose batch the rucksack covers.
  Building* CheapestFeedableSite(ResourceType type, int32_t& batch, BuildingTrigger*& site) const;
  bool AnyIceSiteUnfinished() const;
  // Gold the open sites of gold still need.
  int32_t GoldStillWanted() const;
  // Ends a visit that came to nothing and leaves that menu alone for a while.
  void GiveUpVisit();
  // Leaves `object` (a goal's source, pickup, site or menu) alone for a while.
  void GiveUp(engine::Object* object);
  bool GivenUpOn(const engine::Object* object) const;
  // The goal is abandoned: it cannot be reached, or walking brings it no closer.
  void AbandonGoal();
  // Whether the avatar can walk to within `within` of `p`, by the survey made when the goal was chosen.
  bool Reachable(engine::Vector2 p, float within) const;
  // Taps the close button of a menu that shows but is not the goal's; true while it does.
  bool CloseStrayMenu();
  Upgrade AffordableUpgrade() const;
  void Steer(const Player& player);
  // At the goal's menu: waits for it to show, then taps. Returns true while it stands there.
  void WorkMenu();
  void Tap(engine::UIButton& button);
  void DragToward(engine::Vector2 worldDirection);
  std::optional<engine::Vector2> FreePressPoint() const;
  void LetGo();
  void SetGoal(Goal g);
  int32_t Held(ResourceType type) const;
  int32_t Ice() const;
  int32_t Gold() const;

  ContextMenuTrigger* MenuTriggerOf(const Building* b) const;
  InteractiveTrigger* InteractionOf(const Building* b) const;
  static bool Usable(const engine::GameObject& trigger);

  engine::World& world_;
  engine::PointerDevice& pointer_;
  Settings settings_;
  // The menu and the end screen, tapped through where there is no avatar.
  ScreenTapper screens_;

  // The scene as last scanned. Objects switched off (parked pickups, buildings not yet opened up) are
  // kept and skipped while they are off.
  engine::Ref<Player> player_;
  engine::Ref<RucksackController> rucksack_;
  engine::Ref<MiningController> mining_;
  engine::Ref<BuildingProcessController> process_;
  engine::Ref<Pickaxe> pickaxe_;
  engine::Ref<FridgeBuilding> fridge_;
  engine::Ref<ShopBuilding> shop_;
  engine::Ref<Building> smithy_;
  engine::Ref<WelcomeBackPanel> welcome_;
  engine::Ref<InputController> input_;
  engine::Ref<Helpers::Mediator> bus_;
  std::vector<engine::Ref<ResourceSource>> sources_;
  std::vector<engine::Ref<ResourcePickup>> pickups_;
  std::vector<engine::Ref<BuildingTrigger>> sites_;
  std::vector<engine::Ref<ContextMenuTrigger>> menuTriggers_;
  std::vector<engine::Ref<InteractiveTrigger>> interactions_;
  bool scanNeeded_ = true;
  bool pickupsChanged_ = false;
  engine::ListenerHandle loadedHandle_, unloadedHandle_;
  int scans_ = 0;

  Goal goal_ = Goal::None;
  engine::Ref<ResourceSource> source_;
  engine::Ref<ResourcePickup> pickup_;
  engine::Ref<BuildingTrigger> site_;
  // The trigger volume a visit goal walks into, and the building it belongs to.
  engine::Ref<engine::GameObject> visit_;
  engine::Ref<Building> visitBuilding_;
  Upgrade upgrade_ = Upgrade::None;
  int32_t levelAtStart_ = 0;
  // The fridge level the current level's goal asks for (0: none), read from the level manager at a scan.
  int32_t fridgeLevelWanted_ = 0;
  bool visitDone_ = false;
  int started_[kGoals] = {};

  bool held_ = false;
  engine::Vector2 pressedAt_{0.0f};
  int unheardFrames_ = 0;
  // A tap in progress: pressed on this frame's button, released on the next frame.
  bool tapPressed_ = false;
  engine::Vector2 tapAt_{0.0f};
  double nextTapTime_ = 0;
  int taps_ = 0;
  double arrivedTime_ = -1;
  double lastMinedTime_ = -1;
  const Player* fallenReported_ = nullptr;  // compared only, never followed
  // The way to the goal's target, round whatever stands between.
  Walker walker_;
  // Headway toward the goal: the shortest way left, and when it last shrank.
  float bestRemaining_ = 0;
  double lastProgressTime_ = 0;
  // Nothing to do: when to look again, and when the bare-radius grid may be tried again.
  double nextChoice_ = 0;
  double squeezeTried_ = 0;
  // Goals it could not reach are left alone for a while.
  struct GivenUp {
    engine::Ref<engine::Object> object;
    double until = -1;
  };
  GivenUp givenUp_[8] = {};
  size_t nextGivenUp_ = 0;
};

}  // namespace Autoplay

}  // namespace frostpick
