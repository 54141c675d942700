/*
 * Asks the current world, on Start, for the scene named in a designer field, in Additive or Single
 * mode; an empty name logs an error and loads nothing.
 */
#include "engine/data/load_scene_on_start.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void LoadSceneOnStart::Start() {
  if (sceneName.empty()) {
    Log::Error("LoadSceneOnStart on '" + gameObject().name() + "' names no scene");
    return;
  }
  World::Current().scenes().LoadScene(sceneName, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
}

void LoadSceneOnStart::Reflect(Fields<LoadSceneOnStart>& f) {
  f.Field("sceneName", &LoadSceneOnStart::sceneName).Field("additive", &LoadSceneOnStart::additive);
}

}  // namespace engine
