#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "engine/routine/routine.h"
#include "game/gamestate/responses/game_state_response.h"

namespace frostpick {

class LevelManager;

// Opens the current level's play scene (the scene its Level names) beside the open ones while the
// watcher is on, makes it the active scene once loaded (so objects made during play go into it and
// close with it), and closes it on exit, after its save controller has saved the game. Entered before the level manager has picked a level (at
// set-up), it opens the scene at its start step instead.
class LoadLevelSceneResponse final : public GameStateManagement::Responses::GameStateResponse {
 public:
  static void Reflect(engine::Fields<LoadLevelSceneResponse>& f);

  engine::Ref<LevelManager> levelManager;

  // The scene opened last, "" before the first.
  const std::string& OpenedScene() const { return opened_; }

  void Start() override;
  void OnGameStateEnter() override;
  void OnGameStateExit() override;

 private:
  void Open();
  engine::Routine Load(std::string name);

  std::string opened_;
};

}  // namespace frostpick
