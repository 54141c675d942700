/*
 * Looks up the scene's bus when the component wakes and stores it for subclasses, throwing if
 * either the holder object or its Mediator is missing.
 */
#include "game/core/mediator_mono_behaviour.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"

namespace frostpick::Helpers {

void MediatorMonoBehaviour::Awake() {
  engine::GameObject* holder = engine::GameObject::Find(Mediator::kDefaultName);
  if (!holder) throw std::runtime_error("Add Mediator object to scene before using MediatorMonoBehaviour");
  Mediator* bus = holder->GetComponent<Mediator>();
  if (!bus)
    throw std::runtime_error("Add Mediator component to Mediator game object before using MediatorMonoBehaviour");
  // A throw above skips this assignment.
  mediator = bus;
}

}  // namespace frostpick::Helpers
