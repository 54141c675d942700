/*
 * Carries a pickup through one cycle: the touch announces its amount through the mediator, freezes
 * its physics and starts a tween, whose end parks it with its spawner or destroys it. While the
 * tween runs, FlightTarget supplies its moving goal. ResetForReuse undoes what OnPickup changed,
 * so a new change made in OnPickup needs its counterpart there.
 */
#include "game/world/resources/resource_pickup.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/core/mediator.h"
#include "game/core/transform_tools.h"
#include "game/world/resources/resource_picked_up.h"
#include "game/world/resources/resource_pickups_spawn_controller.h"

namespace frostpick {

void ResourcePickup::Reflect(engine::Fields<ResourcePickup>& f) {
  f.Field("resourceAmount", &ResourcePickup::resourceAmount).Field("resourceType", &ResourcePickup::resourceType);
}

void ResourcePickup::OnPickup(engine::Collider& other) {
  Helpers::Mediator::PostInScene(GameMessages::ResourcePickedUp(resourceType, resourceAmount));

  // A subscriber may have destroyed this pickup or the toucher inside the post.
  if (IsDestroyRequested() || gameObject().IsDestroyRequested()) return;
  toucher_.Reset(&other.transform());
  // Stored at once, so FlightTarget has a real place to return even if the toucher is gone before
  // it is first asked.
  lastToucherPosition_ = other.transform().position();

  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetIsKinematic(true);
  }
  found_.clear();
  gameObject().AppendComponentsInChildren(found_);
  switchedOff_.clear();
  // Only solid colliders that are on get recorded, so one that was already off stays off after
  // reuse. Triggers stay on; pickedUp turns away their further entries.
  for (engine::Collider* collider : found_)
    if (!collider->isTrigger() && collider->enabled()) {
      collider->SetEnabled(false);
      switchedOff_.emplace_back(collider);
    }
  found_.clear();

  TransformTools::MoveToDynamic(transform(), [this] { return FlightTarget(); }, kFlightSeconds)
      .OnComplete([this] { FlightEnded(); });
}

void ResourcePickup::SetSpawner(ResourcePickupsSpawnController* spawner) { spawner_.Reset(spawner); }

void ResourcePickup::FlightEnded() {
  toucher_.Reset();
  ResourcePickupsSpawnController* spawner = spawner_.get();
  // A spawner about to be destroyed is passed over: a pickup parked after its pool was emptied
  // would stay behind, inactive.
  if (spawner && !spawner->IsDestroyRequested() && !spawner->gameObject().IsDestroyRequested())
    spawner->Park(*this);
  else
    engine::Object::Destroy(&gameObject());
}

void ResourcePickup::ResetForReuse() {
  // Without this, OnTriggerEnter would return at once on every touch of the reused pickup.
  pickedUp = false;
  toucher_.Reset();
  lastToucherPosition_ = engine::Vector3(0.0f);
  engine::Tweens::Kill(gameObject());
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  for (const auto& ref : switchedOff_)
    if (engine::Collider* collider = ref.get()) collider->SetEnabled(true);
  switchedOff_.clear();
}

engine::Vector3 ResourcePickup::FlightTarget() {
  if (engine::Transform* t = toucher_.get()) lastToucherPosition_ = t->position();
  return lastToucherPosition_;
}

}  // namespace frostpick
