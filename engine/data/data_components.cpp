/*
 * Registers LoadSceneOnStart under its own name, so that Instantiate can copy it.
 */
#include "engine/data/data_components.h"

#include "engine/data/load_scene_on_start.h"
#include "engine/data/reflection.h"

namespace engine {

void RegisterDataComponents() {
  RegisterComponent<LoadSceneOnStart, MonoBehaviour>("LoadSceneOnStart");
}

}  // namespace engine
