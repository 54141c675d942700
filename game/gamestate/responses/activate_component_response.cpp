/*
 * Switches a list of behaviours with the watcher's state, with SetState as the one path for start,
 * enter and exit.
 */
#include "game/gamestate/responses/activate_component_response.h"

namespace frostpick::GameStateManagement::Responses {

void ActivateComponentResponse::Reflect(engine::Fields<ActivateComponentResponse>& f) {
  f.Field("deactivateOnStart", &ActivateComponentResponse::deactivateOnStart)
      .Field("components", &ActivateComponentResponse::components);
}

void ActivateComponentResponse::SetState(bool state) {
  for (const engine::Ref<engine::Behaviour>& c : components)
    if (engine::Behaviour* behaviour = c.get()) behaviour->SetEnabled(state);
}

void ActivateComponentResponse::Start() {
  // Start can only disable; with the flag off, the watcher is not asked for at all.
  if (deactivateOnStart && !WatcherIsOn("ActivateComponentResponse")) SetState(false);
}

}  // namespace frostpick::GameStateManagement::Responses

