/*
 * Opens the scene named by the current level beside the others and closes it again when the state
 * is left. Start and enter both lead to Open, which stores the name in opened_ before it launches
 * Load; the coroutine then checks at each frame end until the scene is loaded and can be made
 * active. Exit works from opened_ and not from the level manager, so a change of level in between
 * does not alter which scene is closed.
 */
#include "game/gamestate/levels/load_level_scene_response.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/gamestate/levels/play_scene_save.h"

namespace frostpick {

void LoadLevelSceneResponse::Reflect(engine::Fields<LoadLevelSceneResponse>& f) {
  f.Field("levelManager", &LoadLevelSceneResponse::levelManager);
}

void LoadLevelSceneResponse::Start() {
  if (WatcherIsOn("LoadLevelSceneResponse")) Open();
}

void LoadLevelSceneResponse::OnGameStateEnter() {
  // With no level picked yet this passes silently, whereas Start goes through Open and logs an
  // error.
  if (levelManager && levelManager->Current()) Open();
}

void LoadLevelSceneResponse::OnGameStateExit() {
  engine::SceneManager& scenes = engine::World::Current().scenes();
  if (opened_.empty() || !scenes.IsSceneOpen(opened_)) return;
  // Closing the scene must not lose the play since its last autosave: the records are written now
  // and commit with this frame.
  if (engine::Scene* scene = scenes.GetSceneByName(opened_)) SavePlayScene(*scene);
  (void)scenes.UnloadSceneAsync(opened_);
}

void LoadLevelSceneResponse::Open() {
  if (!levelManager || !levelManager->Current()) {
    engine::Log::Error("LoadLevelSceneResponse on '" + gameObject().name() + "' has no current level");
    return;
  }
  const std::string& name = levelManager->Current()->scene;
  if (engine::World::Current().scenes().IsSceneOpen(name)) return;
  opened_ = name;
  StartCoroutine(Load(name));
}

// The name is taken by value so that the coroutine keeps its own copy across the waits.
engine::Routine LoadLevelSceneResponse::Load(std::string name) {
  engine::SceneManager& scenes = engine::World::Current().scenes();
  scenes.LoadScene(name, engine::LoadSceneMode::Additive);
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    engine::Scene* scene = scenes.GetSceneByName(name);
    if (scene && scene->isLoaded()) {
      scenes.SetActiveScene(*scene);
      co_return;
    }
  }
}

}  // namespace frostpick

