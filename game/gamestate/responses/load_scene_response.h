#pragma once
#include <string>
#include <string_view>

#include "engine/core/scene_manager.h"
#include "engine/data/reflection.h"
#include "engine/routine/routine.h"
#include "game/gamestate/responses/game_state_response.h"

namespace frostpick::GameStateManagement::Responses {

// Opens a scene while the watcher is on: loads `sceneName` on enter unless a scene of that name is open
// (or already being opened this frame), and unloads it on exit if it is open. At start it does the one
// or the other, as the watcher is on or off. The load finishes at the end of a frame; with
// setSceneAsActive the scene then becomes the active one (where new objects go). A name that can't be
// loaded is looked for at the end of every frame until this object is deactivated or destroyed.
class LoadSceneResponse final : public GameStateResponse {
 public:
  static void Reflect(engine::Fields<LoadSceneResponse>& f);

  std::string sceneName;
  engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Additive;  // 0 single, 1 additive
  bool setSceneAsActive = false;

  // Whether a scene named exactly `name` is open (or will be once this frame's requests are done).
  static bool IsSceneLoaded(std::string_view name);
  void LoadSceneIfUnloaded();
  void UnloadSceneIfLoaded();

  void Start() override;
  void OnGameStateEnter() override { LoadSceneIfUnloaded(); }
  void OnGameStateExit() override { UnloadSceneIfLoaded(); }

 private:
  engine::Routine Load();
};

}  // namespace frostpick::GameStateManagement::Responses
