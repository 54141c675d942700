/*
 * Announces the collected resource first, then plays the flight to whoever touched it and destroys
 * the object on arrival. The amount is therefore credited by the message's subscribers, not by the
 * end of the animation.
 */
#include "game/world/resource_pickup.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/mediator.h"
#include "game/core/transform_tools.h"
#include "game/world/resource_picked_up.h"

void ResourcePickup::Reflect(engine::Fields<ResourcePickup>& f) {
  f.Field("resourceAmount", &ResourcePickup::resourceAmount).Field("resourceType", &ResourcePickup::resourceType);
}

void ResourcePickup::OnPickup(engine::Collider& other) {
  Kelvo::Helpers::Mediator::PostInScene(GameMessages::ResourcePickedUp(resourceType, resourceAmount));

  // A subscriber may have destroyed this pickup or the toucher inside the post.
  if (IsDestroyRequested() || gameObject().IsDestroyRequested()) return;
  toucher_.Reset(&other.transform());
  // Saved now so that the flight has an end point even if the toucher disappears before its first
  // step.
  lastToucherPosition_ = other.transform().position();

  // A kinematic body is not moved by gravity or collisions, which would fight the tween.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetIsKinematic(true);
  }
  // Solid colliders go off so the flying pickup cannot push things on its way; triggers stay
  // enabled.
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>())
    if (!collider->isTrigger()) collider->SetEnabled(false);

  TransformTools::MoveToDynamic(transform(), [this] { return FlightTarget(); }, kFlightSeconds)
      .OnComplete([this] { engine::Object::Destroy(&gameObject()); });
}

engine::Vector3 ResourcePickup::FlightTarget() {
  // Follows the toucher while it exists and afterwards keeps returning its last known position.
  if (engine::Transform* t = toucher_.get()) lastToucherPosition_ = t->position();
  return lastToucherPosition_;
}

ENGINE_COMPONENT(ResourcePickup, Pickup)
