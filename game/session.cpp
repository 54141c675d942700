/*
 * Passes the running program's requests on to the game's own classes and gathers figures from the
 * loaded scenes. The free functions keep no progress of their own: they read preferences, static
 * counters or scene components at the moment of the call. IceTally and GoalWatch do hold state
 * between frames, in nested classes defined here, and advance through Watch(). IceTally adds up
 * messages from a bus it finds by name, while GoalWatch compares the scene with the values it last
 * remembered.
 */
#include "game/session.h"

#include <utility>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text_fit.h"
#include "game/buildings/building.h"
#include "game/buildings/fridge_building.h"
#include "game/buildings/shop_context_menu.h"
#include "game/core/mediator.h"
#include "game/core/world_state.h"
#include "game/effects/synthesised_clips.h"
#include "game/feel/game_settings.h"
#include "game/feel/next_step_hint.h"
#include "game/feel/onboarding_hint.h"
#include "game/feel/pause_menu.h"
#include "game/feel/save_transfer.h"
#include "game/gamestate/screens/screen_stage.h"
#include "game/game_components.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/levels/level_flow_controller.h"
#include "game/gamestate/transitions/transition.h"
#include "game/persistence/save_controller.h"
#include "game/publisher/frame_rate_overlay.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/resources/resource_mined.h"
#include "game/world/resources/resource_picked_up.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick::Session {
namespace {

// Every T in the loaded scenes, also on objects that are switched off (buildings the world has not
// opened up yet).
template <class T>
std::vector<T*> AllOfType(engine::World& world) {
  // Results follow scene order and then root order, which decides what front() means to a caller.
  // The pointers are raw, so use them before anything can destroy the objects.
  std::vector<T*> out;
  world.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const auto& root : scene.roots())
      for (T* t : root->template GetComponentsInChildren<T>(true)) out.push_back(t);
  });
  return out;
}

// Kept per world between calls: a page asks after every animation frame.
struct BuildingScratch {
  std::vector<Building*> list;
};

}  // namespace

void RegisterContent() {
  RegisterGameComponents();
  RegisterSynthesisedClips();
}

void ResetProgress() {
  // All that must survive is read before DeleteAll(), since afterwards the keys are gone.
  const GameSettings settings = GameSettings::Load();
  const bool learned = engine::PlayerPrefs::HasKey(OnboardingHint::kDragLearnedKey);
  const int step = engine::PlayerPrefs::GetInt(NextStepHint::kStepKey, 0);
  // The volume key stands for settings having been stored at all. Without it nothing is written
  // back, so a player who never saved settings still has none after the reset.
  const bool hadSettings = engine::PlayerPrefs::HasKey(GameSettings::kMasterVolumeKey);
  engine::PlayerPrefs::DeleteAll();
  if (hadSettings) settings.Save();
  if (learned) engine::PlayerPrefs::SetInt(OnboardingHint::kDragLearnedKey, 1);
  // Zero is what GetInt falls back to above, so a missing key and a stored 0 read alike and
  // neither needs writing.
  if (step > 0) engine::PlayerPrefs::SetInt(NextStepHint::kStepKey, step);
  engine::PlayerPrefs::Save();
}

void ApplySavedSettings() {
  const GameSettings chosen = GameSettings::Load();
  engine::text_fit::SetUserScale(chosen.textSize);
  // The 1.0 is set explicitly so that a call after reduced motion was switched off restores the
  // full duration.
  GameStateManagement::Transitions::Transition::SetDurationScale(chosen.reducedMotion ? GameSettings::kReducedMotionTweens
                                                                                      : 1.0f);
}

bool TogglePause() { return PauseMenu::ToggleCurrent(); }

bool PauseScreenOpen() {
  const PauseMenu* pause = PauseMenu::Current();
  return pause && pause->IsOpen();
}

void SetFullscreenAvailable(bool available) { GameSettings::SetFullscreenAvailable(available); }
uint32_t SettingsRevision() { return GameSettings::Revision(); }
bool FullscreenChosen() { return GameSettings::Load().fullscreen; }

void ChooseFullscreen(bool on) {
  GameSettings settings = GameSettings::Load();
  // An unchanged choice is not saved, so SettingsRevision() stays put and a window that reports
  // its own state back does not set off another round.
  if (settings.fullscreen == on) return;
  settings.fullscreen = on;
  settings.Save();
}

void OfferSaveTransfer(std::function<void()> exportSave, std::function<void()> importSave) {
  SaveTransfer::Offer({.exportSave = std::move(exportSave), .importSave = std::move(importSave)});
}
void ExportSave() { SaveTransfer::Export(); }

std::string OverlayText() { return FrameRateOverlayText(); }

SceneFigures ReadSceneFigures(engine::World& world) {
  SceneFigures f;
  // A component that is not found leaves its figures at zero, so a scene without a rucksack,
  // pickaxe or fridge still gives a valid result.
  if (const RucksackController* rucksack = engine::FindObjectOfType<RucksackController>()) {
    f.ice = rucksack->GetResourceAmount(ResourceType::ICEBLOCK);
    f.gold = rucksack->GetResourceAmount(ResourceType::GOLD);
  }
  for (const Building* b : AllOfType<Building>(world)) {
    ++f.buildingsTotal;
    if (b->Complete()) ++f.buildingsCompleted;
  }
  // Market figures are summed over the menus found: two with 30 and 12 gold earned give 42.
  for (const ShopContextMenu* m : AllOfType<ShopContextMenu>(world)) {
    f.goldEarned += m->GoldEarned();
    f.sales += m->Sales();
  }
  if (const Pickaxe* p = engine::FindObjectOfType<Pickaxe>()) f.pickaxeLevel = p->Level();
  if (auto fridges = AllOfType<FridgeBuilding>(world); !fridges.empty()) {
    f.fridgeLevel = fridges.front()->UpgradeLevel();
    f.fridgeStock = fridges.front()->ResourcesStoredInFridge();
    f.fridgeCapacity = fridges.front()->FridgeCapacity();
  }
  return f;
}

int64_t IceInBuildings(engine::World& world) {
  std::vector<Building*>& buildings = Helpers::WorldState<BuildingScratch>::Current().list;
  // Clearing keeps the vector's capacity, which spares later calls the allocation. It also drops
  // pointers from the previous call, whose buildings may be destroyed by now.
  buildings.clear();
  world.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const auto& root : scene.roots())
      if (root->activeInHierarchy()) root->AppendComponentsInChildren<Building>(buildings);
  });
  int64_t deposited = 0;
  for (const Building* b : buildings) deposited += b->ResourcesAdded();
  return deposited;
}

int64_t SavesMade() { return Persistence::SaveController::SavesMade(); }
int32_t LevelsWon() { return LevelFlowController::LevelsWon(); }

std::string StateName() {
  // A manager can exist before it has entered a state, so both are checked before CurrentState()
  // is read.
  const auto* manager = GameStateManagement::GameStateManager::Instance();
  return manager && manager->HasCurrentState() ? GameStateManagement::GameStateName(manager->CurrentState()._())
                                               : std::string("none");
}

// --- IceTally ---

class IceTally::Listener {
 public:
  // The subscriptions carry this object's address, so they must be gone before it is.
  ~Listener() { Unsubscribe(); }

  void Watch() {
    // The reference reads as empty once its mediator is destroyed, which lets the next call find
    // and join the new scene's bus. While it is set, returning here prevents a second subscription
    // that would count each message twice. The totals are not reset and run on across scenes.
    if (bus_) return;
    Helpers::Mediator* bus = Helpers::Mediator::Find(Helpers::Mediator::kDefaultName);
    if (!bus) return;
    bus_ = bus;
    bus->Subscribe(Helpers::MediatorCallback<GameMessages::ResourceMined>(this, &Listener::OnMined));
    bus->Subscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &Listener::OnPickedUp));
  }

  int64_t mined = 0;
  int64_t pickedUp = 0;

 private:
  void Unsubscribe() {
    if (Helpers::Mediator* bus = bus_.get()) {
      bus->Unsubscribe(Helpers::MediatorCallback<GameMessages::ResourceMined>(this, &Listener::OnMined));
      bus->Unsubscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &Listener::OnPickedUp));
    }
    bus_.Reset();
  }
  void OnMined(const GameMessages::ResourceMined& m) { mined += m.amount; }
  void OnPickedUp(const GameMessages::ResourcePickedUp& m) {
    // Other resources share this message: picking up 3 ice and 5 gold adds 3.
    if (m.type == ResourceType::ICEBLOCK) pickedUp += m.amount;
  }

  engine::Ref<Helpers::Mediator> bus_;
};

IceTally::IceTally() : listener_(std::make_unique<Listener>()) {}
// Defined here because unique_ptr needs the complete Listener type to delete it.
IceTally::~IceTally() = default;
void IceTally::Watch() { listener_->Watch(); }
int64_t IceTally::Mined() const { return listener_->mined; }
int64_t IceTally::PickedUp() const { return listener_->pickedUp; }

// --- GoalWatch ---

class GoalWatch::Scan {
 public:
  // The count of levels won is taken here and not in Rescan(), so a win that coincides with a
  // scene change still registers as a goal.
  explicit Scan(engine::World& world) : world_(world), rescanIn_(kSettleFrames), levelsWon_(LevelFlowController::LevelsWon()) {
    // Both handlers capture this object, which is why the destructor removes them and copying is
    // disabled. A scene change during a countdown starts it over.
    loaded_ = world_.scenes().sceneLoaded.Add([this](engine::Scene&, engine::LoadSceneMode) { rescanIn_ = kSettleFrames; });
    unloaded_ = world_.scenes().sceneUnloaded.Add([this](engine::Scene&) { rescanIn_ = kSettleFrames; });
    times_.reserve(1024);
  }
  ~Scan() {
    world_.scenes().sceneLoaded.Remove(loaded_);
    world_.scenes().sceneUnloaded.Remove(unloaded_);
  }
  Scan(const Scan&) = delete;
  Scan& operator=(const Scan&) = delete;

  void Watch() {
    // With the counter at 2, the first call lowers it to 1 and returns; the second reaches 0,
    // rescans and compares against values just taken. A building finished during the countdown
    // becomes part of the starting point.
    if (rescanIn_ > 0 && --rescanIn_ == 0) Rescan();
    if (rescanIn_ > 0) return;
    for (Seen& s : buildings_) {
      const Building* b = s.building.get();
      if (!b || s.complete || !b->Complete()) continue;
      // The flag stays set until the next rescan, so a building yields one goal however often it
      // is looked at.
      s.complete = true;
      Reached();
    }
    for (auto& [ref, level] : fridges_) {
      const FridgeBuilding* f = ref.get();
      if (!f || f->UpgradeLevel() <= level) continue;
      // The remembered level jumps to the present one, so going from 1 to 3 between two calls
      // counts as one goal.
      level = f->UpgradeLevel();
      Reached();
    }
    if (const Pickaxe* p = pickaxe_.get(); p && p->Level() > pickaxeLevel_) {
      pickaxeLevel_ = p->Level();
      Reached();
    }
    if (LevelFlowController::LevelsWon() > levelsWon_) {
      levelsWon_ = LevelFlowController::LevelsWon();
      Reached();
    }
  }

  const std::vector<double>& Times() const { return times_; }

 private:
  // Frames between a scene opening and its saved game standing (the bootstrap loads it in the first frame).
  static constexpr int kSettleFrames = 2;
  // A building and whether its completion is already accounted for. The reference turns empty if
  // the building is destroyed, and Watch() then skips it.
  struct Seen {
    engine::Ref<Building> building;
    bool complete = false;
  };

  // Replaces the remembered buildings, fridges and pickaxe with what the scenes hold now,
  // recording no goals. Switched-off objects are included, so a building opened up later is
  // already being watched.
  void Rescan() {
    buildings_.clear();
    fridges_.clear();
    pickaxe_.Reset();
    world_.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
      for (const auto& root : scene.roots()) {
        for (Building* b : root->GetComponentsInChildren<Building>(true)) buildings_.push_back({b, b->Complete()});
        for (FridgeBuilding* f : root->GetComponentsInChildren<FridgeBuilding>(true)) fridges_.emplace_back(f, f->UpgradeLevel());
        if (!pickaxe_)
          if (Pickaxe* p = root->GetComponentInChildren<Pickaxe>(true)) pickaxe_ = p;
      }
    });
    // Zero is a placeholder when there is no pickaxe; Watch() checks the reference before
    // comparing levels.
    pickaxeLevel_ = pickaxe_ ? pickaxe_->Level() : 0;
  }
  // The time is that of the Watch() call that noticed the change, so goals noticed in one call
  // share it.
  void Reached() { times_.push_back(world_.time().time); }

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

ScreenOpener::ScreenOpener(engine::World& world, std::string screen)
    : stage_(std::make_unique<ScreenStage>(world, std::move(screen))) {}
ScreenOpener::~ScreenOpener() = default;

GoalWatch::GoalWatch(engine::World& world) : scan_(std::make_unique<Scan>(world)) {}
GoalWatch::~GoalWatch() = default;
void GoalWatch::Watch() { scan_->Watch(); }
const std::vector<double>& GoalWatch::Times() const { return scan_->Times(); }

}  // namespace frostpick::Session
