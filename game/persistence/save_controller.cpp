/*
 * Decides when state objects are loaded and saved, leaving the work to the SerializationController
 * given to Init. The autosave loop, the pause hook and the quit hook all end in SaveGame, which
 * logs and counts before it asks for SerializeAll.
 */
#include "game/persistence/save_controller.h"

#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "game/core/world_state.h"

namespace frostpick::Persistence {
namespace {
// Saves made in one world, by all of its save controllers.
struct SaveCount {
  int64_t made = 0;
};
}  // namespace

int64_t SaveController::SavesMade() { return Helpers::WorldState<SaveCount>::CurrentOrDefault().made; }

void SaveController::Reflect(engine::Fields<SaveController>& f) {
  f.Field("saveOnQuitPauseInEditor", &SaveController::saveOnQuitPauseInEditor)
      .Field("autosave", &SaveController::autosave)
      .Field("autoSavePeriodSeconds", &SaveController::autoSavePeriodSeconds);
}

void SaveController::Init(Persistence::SerializationController& s) {
  if (inited_) return;
  serializationController_.Reset(&s);
  inited_ = true;
}

void SaveController::LoadGame() {
  if (!inited_) return;
  if (Persistence::SerializationController* s = serializationController_.get()) s->DeserializeAll();
}

void SaveController::SaveGame() {
  if (!inited_) return;
  engine::Log::Info("Auto Save");
  // Counted even if the weakly held controller is gone, so the number tells of requests, not of
  // records stored.
  ++Helpers::WorldState<SaveCount>::Current().made;
  if (Persistence::SerializationController* s = serializationController_.get()) s->SerializeAll();
}

void SaveController::Start() {
  autosave = true;
  // Tested once: raising the period later doesn't start a loop.
  if (autoSavePeriodSeconds >= 1) StartCoroutine(AutoSave());
}

engine::Routine SaveController::AutoSave() {
  while (autosave) {
    if (autoSavePeriodSeconds < 1) {
      // Without this yield the loop would spin and never return to the engine.
      co_await engine::NextFrame{};
      continue;
    }
    co_await engine::WaitForSecondsRealtime(autoSavePeriodSeconds);
    // autosave isn't read again after the wait: cleared 5 seconds into a 20-second wait, it still
    // lets this save through.
    SaveGame();
  }
}

void SaveController::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) SaveGame();
}

void SaveController::OnApplicationQuit() { SaveGame(); }

}  // namespace frostpick::Persistence

