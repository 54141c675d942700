/*
 * Walks a scene from each of its roots and saves through the controllers that report Inited(),
 * passing over those that do not.
 */
#include "game/gamestate/levels/play_scene_save.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/persistence/save_controller.h"

namespace frostpick {

void SavePlayScene(engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects())
    for (auto* save : root->GetComponentsInChildren<Persistence::SaveController>(true))
      if (save->Inited()) save->SaveGame();
}

}  // namespace frostpick
