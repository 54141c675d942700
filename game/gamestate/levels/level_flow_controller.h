#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/gamestate/responses/game_state_response.h"

namespace engine {
class Scene;
}
namespace frostpick::GameMessages {
struct ResourcePickedUp;
}
namespace frostpick {

class Building;
class LevelManager;
class RucksackController;

// Plays the current level of `levelManager` while its watcher is on (GAME__PLAYING): entering starts
// the level's record (Persist.StartLevel); its play scene's goal reached wins it (Persist.WinLevel with
// the level values "ice_mined", "gold_earned" and "play_time", and the level's best records), picks the
// next level to play (LevelProgress::NextToPlay) and asks for GAME__END__SUCCESS; leaving before that counts an exit (Persist.ExitLevel). Each start and
// end is also posted on the bus for the publishers' analytics (level start, level finished "win" or
// "exit" with the play time, gold earned, frame rates and the sites built in percent).
//
// The goal is checked every frame against the construction sites of the level's scene once it is
// open. A level whose goal already stands when the play begins (a finished level played again after
// the collection wrapped round) is played freely and not won again: a win needs the goal reached
// during the play. A reload of "Entry" while the level is played (no exit) carries on with its record.
//
// The win waits `winDelay` seconds of real time after the goal is reached, so the last building's
// burst and chime play out before the end screen covers them.
//
// The response needs the state manager and the bus ("Mediator", for the ice mined).
class LevelFlowController final : public Helpers::MediatorMonoBehaviour,
                                  public GameStateManagement::IGameStateChangeResponse {
 public:
  static void Reflect(engine::Fields<LevelFlowController>& f);

  engine::Ref<LevelManager> levelManager;
  float winDelay = 1.4f;

  // The names of the level values written at a win.
  static constexpr const char* kIceMined = "ice_mined";
  static constexpr const char* kGoldEarned = "gold_earned";
  static constexpr const char* kPlayTime = "play_time";

  void OnGameStateEnter() override;
  void OnGameStateExitStart() override {}
  void OnGameStateExit() override;

  // Levels won in the running world (all its flow controllers together), for the run's summary; 0
  // without a world.
  static int32_t LevelsWon();

  // Whether a level is being played here, and what it has given so far.
  bool Playing() const { return playing_; }
  int32_t IceMined() const { return iceMined_; }
  int32_t GoldEarned() const { return goldEarned_; }

  // Makes level i the manager's current level; a level won before is marked to start from fresh
  // sites (LevelProgress). The main menu, the level select and the flow itself pick through here.
  static void Pick(LevelManager& manager, int32_t i);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Begin();
  // Looks for the play scene's sites and rucksack; false while the scene is not open yet.
  bool FindPlayScene();
  bool GoalReached() const;
  void Win();
  // The publishers' level-finished messages: "win" or "exit", whole seconds, the sites built in percent.
  void PostFinished(const char* result, int32_t seconds);
  // Ice is counted in the HUD's unit: the blocks that reach the rucksack from the ice the player mined.
  void OnPickedUp(const GameMessages::ResourcePickedUp& message);
  // The current level's scene has just opened, its objects awake, none started: a replay's sites lose
  // their saved records, and every cost takes the level's price.
  void OnSceneLoaded(engine::Scene& scene);

  bool wanted_ = false;   // the watcher is on
  bool started_ = false;  // Start has run
  bool playing_ = false;
  bool sceneFound_ = false;
  bool goalStoodAtStart_ = false;
  bool checkedOnce_ = false;  // the goal was found unmet at least once this play
  double goalReachedAt_ = -1;  // real time the goal was first found reached, -1 before
  int32_t levelIndex_ = -1;
  int32_t iceMined_ = 0;
  int32_t goldEarned_ = 0;
  int32_t goldSeen_ = 0;
  std::vector<engine::Ref<Building>> buildings_;
  engine::Ref<RucksackController> rucksack_;
  engine::ListenerHandle sceneLoaded_;
};

}  // namespace frostpick
