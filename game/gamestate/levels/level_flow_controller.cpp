/*
 * Runs one play of the current level, from entering the state to a win or an exit. Begin resets
 * the counters of the play; Update then collects the scene's sites and rucksack, counts gold,
 * tests the goal and calls Win once the delay has passed. Win and OnGameStateExit both clear
 * playing_, so a play is reported finished at most once. Scene openings arrive through a separate
 * listener, which prepares the saved records and costs of the sites.
 */
#include "game/gamestate/levels/level_flow_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/player_prefs.h"
#include "game/persistence/serialization_controller.h"
#include "game/buildings/building.h"
#include "game/buildings/fridge_building.h"
#include "game/core/mediator_callback.h"
#include "game/core/rounding.h"
#include "game/core/world_state.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/gamestate/levels/level_progress.h"
#include "game/gamestate/levels/play_scene_save.h"
#include "game/persistence/persist.h"
#include "game/publisher/brantle_messages.h"
#include "game/publisher/fps_counter.h"
#include "game/publisher/level_finished_figures.h"
#include "game/publisher/pelago_messages.h"
#include "game/world/resources/resource_picked_up.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {

using GameStateManagement::GameState;
using GameStateManagement::GameStateManager;
using Persistence::LevelValue;
using Persistence::LevelValueSetType;
using Persistence::Persist;

namespace {
// The levels won in one world, whichever of its flow controllers won them.
struct LevelsWonCount {
  int32_t won = 0;
};
}  // namespace

int32_t LevelFlowController::LevelsWon() { return Helpers::WorldState<LevelsWonCount>::CurrentOrDefault().won; }

void LevelFlowController::Reflect(engine::Fields<LevelFlowController>& f) {
  f.Field("levelManager", &LevelFlowController::levelManager).Field("winDelay", &LevelFlowController::winDelay);
}

void LevelFlowController::Awake() {
  MediatorMonoBehaviour::Awake();
  mediator->Subscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &LevelFlowController::OnPickedUp));
  // The listener holds a Ref instead of a bare `this`, so a scene opening after this component is
  // destroyed is ignored. The handle is kept for OnDestroy.
  sceneLoaded_ = engine::World::Current().scenes().sceneLoaded.Add(
      [ref = engine::Ref<LevelFlowController>(this)](engine::Scene& scene, engine::LoadSceneMode) {
        if (ref) ref->OnSceneLoaded(scene);
      });
}

void LevelFlowController::OnDestroy() {
  // With no current world there is no scene event left to leave.
  if (engine::World::HasCurrent()) engine::World::Current().scenes().sceneLoaded.Remove(sceneLoaded_);
}

void LevelFlowController::Pick(LevelManager& manager, int32_t i) {
  (void)manager.Load(i);
  // Load throws for an index out of range, which leaves the mark as it was. After it, CurrentIndex
  // is the level picked, and the mark is either set for that level or removed, so a mark for an
  // earlier pick does not linger.
  if (LevelProgress::TimesWon(manager.CurrentIndex()) > 0) LevelProgress::MarkFreshStart(manager.CurrentIndex());
  else LevelProgress::ClearFreshStart();
}

void LevelFlowController::OnSceneLoaded(engine::Scene& scene) {
  // Other scenes, such as "Entry", open through the same event and must keep their costs and
  // records.
  if (!levelManager || !levelManager->Current() || scene.name() != levelManager->Current()->scene) return;
  const int32_t index = levelManager->CurrentIndex();
  const bool fresh = LevelProgress::FreshStartPending(index);
  for (engine::GameObject* root : scene.GetRootGameObjects())
    for (Building* b : root->GetComponentsInChildren<Building>(true)) {
      // The record has to go before the saved game is loaded in the scene's first frame, or the
      // site would come back built.
      if (fresh) engine::PlayerPrefs::DeleteKey(Persistence::SerializationController::IdToStoreId(b->SerializedStateId()));
      // The price is worked out from the cost the site holds now, so a second pass over the same
      // object would raise it again: after one win 100 becomes 150, and another pass would make it
      // 230.
      b->resourceCost = LevelProgress::PricedCost(b->resourceCost, index);
    }
  if (fresh) {
    // Taken off only after the loop, so the mark stays in the store until the records of the sites
    // have been deleted.
    LevelProgress::ClearFreshStart();
    engine::Log::Info("Level " + std::to_string(index) + " is played again from fresh sites");
  }
}

void LevelFlowController::OnGameStateEnter() {
  wanted_ = true;
  // Entered at set-up (a restart straight into play), the level manager has not picked yet: Start does it.
  if (started_) Begin();
}

// Start and OnGameStateEnter can come in either order; whichever comes second calls Begin.
void LevelFlowController::Start() {
  started_ = true;
  if (wanted_) Begin();
}

void LevelFlowController::Begin() {
  // Entering again during a play returns silently and keeps its counters; only a missing level is
  // logged.
  if (playing_ || !levelManager || !levelManager->Current()) {
    if (!levelManager || !levelManager->Current())
      engine::Log::Error("LevelFlowController on '" + gameObject().name() + "' has no current level to play");
    return;
  }
  levelIndex_ = levelManager->CurrentIndex();
  // A record still open for another level is closed as an exit before this one starts. One open
  // for the same level is kept, so its play time goes on.
  if (Persist::IsPlayingLevel() && Persist::PlayingLevelIndex() != levelIndex_) Persist::ExitLevel();
  if (!Persist::IsPlayingLevel()) Persist::StartLevel(levelIndex_);
  engine::Log::Info("Level " + std::to_string(levelIndex_) + " started");
  playing_ = true;
  sceneFound_ = false;
  goalStoodAtStart_ = false;
  checkedOnce_ = false;
  iceMined_ = goldEarned_ = goldSeen_ = 0;
  goalReachedAt_ = -1;
  // FindPlayScene appends to the sites and takes a rucksack only while none is held, so both must
  // be emptied here or the last play's objects would stay in use.
  buildings_.clear();
  rucksack_.Reset();
}

void LevelFlowController::OnGameStateExit() {
  wanted_ = false;
  // Win has already cleared playing_ when its own switch leaves the state, so a won play is not
  // counted as an exit too.
  if (!playing_) return;
  playing_ = false;
  // Left for the menu (or anything but the level's own end): an exit.
  if (!Persist::IsPlayingLevel()) return;
  const int32_t seconds = Helpers::RoundToInt(Persist::LevelPlayTime());
  Persist::ExitLevel();
  PostFinished("exit", seconds);
}

bool LevelFlowController::FindPlayScene() {
  engine::Scene* scene = engine::World::Current().scenes().GetSceneByName(levelManager->Current()->scene);
  // Nothing has been collected yet at this point, so Update can simply try again next frame
  // without doubling entries.
  if (!scene || !scene->isLoaded()) return false;
  for (engine::GameObject* root : scene->GetRootGameObjects()) {
    for (Building* b : root->GetComponentsInChildren<Building>(true)) buildings_.emplace_back(b);
    if (!rucksack_)
      if (auto found = root->GetComponentsInChildren<RucksackController>(true); !found.empty()) rucksack_.Reset(found.front());
  }
  // Gold already in the rucksack is the baseline and does not count as earned.
  if (rucksack_) goldSeen_ = rucksack_->GetResourceAmount(ResourceType::GOLD);
  return true;
}

bool LevelFlowController::GoalReached() const {
  // Without this, a scene with no sites would need 0 complete and be won at once.
  if (buildings_.empty()) return false;
  const int32_t wanted = levelManager->Current()->goal.buildingsToComplete;
  // With 5 sites, a goal of 3 needs 3, while 0 or 9 needs all 5, so the goal cannot ask for more
  // sites than there are.
  const int32_t needed = wanted > 0 && wanted < static_cast<int32_t>(buildings_.size()) ? wanted
                                                                                          : static_cast<int32_t>(buildings_.size());
  int32_t complete = 0;
  for (const auto& b : buildings_)
    if (b && b->Complete()) ++complete;
  if (complete < needed) return false;
  const int32_t fridgeLevel = levelManager->Current()->goal.fridgeLevel;
  if (fridgeLevel <= 0) return true;
  // One fridge at the wanted level is enough; the site count above must be met as well.
  for (const auto& b : buildings_)
    if (const auto* fridge = dynamic_cast<const FridgeBuilding*>(b.get()); fridge && fridge->UpgradeLevel() >= fridgeLevel)
      return true;
  return false;
}

void LevelFlowController::Update() {
  if (!playing_ || !levelManager || !levelManager->Current()) return;
  if (!sceneFound_) {
    // The saved game is loaded in the play scene's first frame; its sites are judged after it.
    if (!FindPlayScene()) return;
    sceneFound_ = true;
    // Now: the publishers' adapters come with the play scene.
    FPSCounter::ResetAll();  // the level-finished figures cover this level only
    mediator->Post(Publisher::Brantle::Messages::LevelStart(std::to_string(levelIndex_)));
    mediator->Post(Publisher::Pelago::Messages::LevelStart(levelIndex_));
    return;
  }
  if (rucksack_) {
    const int32_t gold = rucksack_->GetResourceAmount(ResourceType::GOLD);
    // Only rises count, so spending does not lower the total: amounts of 10, 25, 5 and 12 earn 15
    // and then 7, 22 in all.
    if (gold > goldSeen_) goldEarned_ = Helpers::SaturatingAdd(goldEarned_, Helpers::SaturatingSubtract(gold, goldSeen_));
    goldSeen_ = gold;
  }
  // Placed after the gold count, so a level played freely still adds up its gold for the exit
  // message.
  if (goalStoodAtStart_) return;
  if (!GoalReached()) {
    checkedOnce_ = true;
    return;
  }
  // A goal met at the very first check came from the saved game, not from this play.
  if (!checkedOnce_) {
    goalStoodAtStart_ = true;
    engine::Log::Info("The goal of level " + std::to_string(levelIndex_) + " stood before this play: it is played freely");
    return;
  }
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // Set once per play. Reached at second 10.0 with a delay of 1.4, the win comes in the first
  // frame from 11.4 on.
  if (goalReachedAt_ < 0) goalReachedAt_ = now;
  if (now - goalReachedAt_ < winDelay) return;
  GameStateManager* manager = GameStateManager::Instance();
  // A switch under way would drop the request: the win waits for the manager.
  if (!manager || manager->IsActionRunning()) return;
  Win();
}

// Relies on Update having checked that the state manager exists and is idle, and that there is a
// current level.
void LevelFlowController::Win() {
  Persistence::LevelValues values;
  values.emplace(kIceMined, LevelValue(iceMined_, LevelValueSetType::OVERWRITE));
  values.emplace(kGoldEarned, LevelValue(goldEarned_, LevelValueSetType::OVERWRITE));
  values.emplace(kPlayTime, LevelValue(Persist::LevelPlayTime(), LevelValueSetType::OVERWRITE));
  playing_ = false;
  // The play that reached the goal is saved in the frame of the win, so no crash can keep the one
  // without the other.
  if (engine::Scene* scene = engine::World::Current().scenes().GetSceneByName(levelManager->Current()->scene))
    SavePlayScene(*scene);
  if (Persist::IsPlayingLevel()) Persist::WinLevel(&values);
  LevelProgress::RecordWin(levelIndex_, Persist::LevelPlayTime(), iceMined_);
  PostFinished("win", Helpers::RoundToInt(Persist::LevelPlayTime()));
  int32_t& won = Helpers::WorldState<LevelsWonCount>::Current().won;
  won = Helpers::SaturatingAdd(won, 1);
  engine::Log::Info("Level " + std::to_string(levelIndex_) + " won at frame " + std::to_string(engine::Time::frameCount()));
  // Picking changes the current level, so it follows the scene lookup above, which needs the level
  // just won. It also follows WinLevel, so that NextToPlay counts this win.
  if (levelManager->levels) Pick(*levelManager, LevelProgress::NextToPlay(levelManager->levels->Length()));
  GameStateManager::Instance()->SwitchToState(GameState::GAME__END__SUCCESS);
}

void LevelFlowController::PostFinished(const char* result, int32_t seconds) {
  int32_t progress = 0;
  if (!buildings_.empty()) {
    int32_t complete = 0;
    for (const auto& b : buildings_)
      if (b && b->Complete()) ++complete;
    // Whole percent, rounded down: 2 of 3 sites give 66. A play left before its scene was found
    // has no sites and reports 0.
    progress = complete * 100 / static_cast<int32_t>(buildings_.size());
  }
  mediator->Post(Publisher::LevelFinishedWithFrameRate(std::to_string(levelIndex_), result, seconds, goldEarned_));
  mediator->Post(Publisher::Pelago::Messages::LevelFinish(levelIndex_, result, seconds, progress));
}

void LevelFlowController::OnPickedUp(const GameMessages::ResourcePickedUp& message) {
  // Blocks that arrive after the win or exit are left out, so the count stays as it was reported
  // until the next Begin.
  if (playing_ && message.type == ResourceType::ICEBLOCK && message.amount > 0)
    iceMined_ = Helpers::SaturatingAdd(iceMined_, message.amount);
}

}  // namespace frostpick

