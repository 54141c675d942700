#pragma once
#include <cstdint>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/persistence/serialization_controller.h"

namespace frostpick::Persistence {

// When the game is loaded and saved: LoadGame once after the play scene is wired (its bootstrap calls
// Init, then LoadGame); SaveGame every `autoSavePeriodSeconds` of real time (time scale and paused game
// time don't matter), when the application goes to the background and when it quits. Every save logs
// the information "Auto Save". Before Init, loads and saves do nothing (the autosave loop still runs).
class SaveController : public engine::MonoBehaviour {
 public:
  // Designer setting, default false, for runs inside a scene editor; the game doesn't read it.
  bool saveOnQuitPauseInEditor = false;
  // The autosave loop runs while this is true; Start sets it to true. Clear it to end the loop.
  bool autosave = true;
  // Designer setting, default 20: seconds of real time between autosaves, read before every wait. Below
  // 1 there is no periodic save (a loop already running waits, frame by frame, until it is 1 or more
  // again); pause and quit still save.
  int32_t autoSavePeriodSeconds = 20;

  static void Reflect(engine::Fields<SaveController>& f);

  // The first call keeps `s` (held weakly) and marks the controller initialised; later calls do nothing.
  void Init(Persistence::SerializationController& s);
  bool Inited() const { return inited_; }
  Persistence::SerializationController* SerializationController() const {
    return serializationController_.get();
  }

  void LoadGame();
  void SaveGame();
  // Saves made by every save controller of the running world so far (SaveGame calls after Init): a run's
  // summary counts its saves as the difference, whatever the log shows.
  static int64_t SavesMade();

  // Sets autosave and, when the period is at least 1, starts the loop: the first save comes one full
  // period after the start.
  void Start() override;
  engine::Routine AutoSave();

  // Going to the background saves; coming back does nothing.
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;

 private:
  bool inited_ = false;
  engine::Ref<Persistence::SerializationController> serializationController_;
};

}  // namespace frostpick::Persistence
