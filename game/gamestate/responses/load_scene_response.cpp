#include "game/gamestate/responses/load_scene_response.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace frostpick::GameStateManagement::Responses {

void LoadSceneResponse::Reflect(engine::Fields<LoadSceneResponse>& f) {
  f.Field("sceneName", &LoadSceneResponse::sceneName)
      .Field("loadSceneMode", &LoadSceneResponse::loadSceneMode)
      .Field("setSceneAsActive", &LoadSceneResponse::setSceneAsActive);
}

bool LoadSceneResponse::IsSceneLoaded(std::string_view name) {
  // The open scenes as they will be after this frame: a load asked for earlier in the frame counts,
  // so two enters in one frame (or an enter at set-up and the start step) never load twice.
  return engine::World::Current().scenes().IsSceneOpen(name);
}

void LoadSceneResponse::LoadSceneIfUnloaded() {
  if (!IsSceneLoaded(sceneName)) StartCoroutine(Load());
}

void LoadSceneResponse::UnloadSceneIfLoaded() {
  if (IsSceneLoaded(sceneName)) (void)engine::World::Current().scenes().UnloadSceneAsync(sceneName);
}

void LoadSceneResponse::Start() {
  if (WatcherIsOn("LoadSceneResponse")) LoadSceneIfUnloaded();
  else UnloadSceneIfLoaded();
}

engine::Routine LoadSceneResponse::Load() {
  // A copy: the designer may change the field while the load is under way.
  const std::string name = sceneName;
  const bool makeActive = setSceneAsActive;
  engine::SceneManager& scenes = engine::World::Current().scenes();
  scenes.LoadScene(name, loadSceneMode);
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    engine::Scene* scene = scenes.GetSceneByName(name);
    if (scene && scene->isLoaded()) {
      if (makeActive) scenes.SetActiveScene(*scene);
      co_return;
    }
  }
}

}  // namespace frostpick::GameStateManagement::Responses

