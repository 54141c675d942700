/*
 * Turns the avatar's stay inside a construction site into a steady stream of deposit requests.
 * Start ties the object's visibility to the building's events, entering starts the Build routine,
 * and leaving or being switched off stops it. The routine's handle doubles as the flag that a
 * stream is running, so each stop also clears it.
 */
#include "game/buildings/building_trigger.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/buildings/building_messages.h"
#include "game/buildings/building_trigger_wiring.h"
#include "game/core/mediator.h"

namespace frostpick {

void BuildingTrigger::Reflect(engine::Fields<BuildingTrigger>& f) {
  f.Field("addResourceInterval", &BuildingTrigger::addResourceInterval).Field("building", &BuildingTrigger::building);
}

void BuildingTrigger::Start() {
  // Throws without a building, so wired_ stays false and OnTriggerEnter ignores the avatar.
  BuildingTriggerWiring::RequireBuilding(*this);
  wired_ = true;
  BuildingTriggerWiring::FollowBuilding(*this);
}

void BuildingTrigger::UpdateActiveState() {
  using BuildingTriggerWiring::ShownWhile;
  if (building) gameObject().SetActive(BuildingTriggerWiring::Shown(*building, ShownWhile::UNDER_CONSTRUCTION));
}

void BuildingTrigger::OnDisable() {
  StopAllCoroutines();
  // With the old handle left in place, OnTriggerEnter could take the stream for running and refuse
  // a new one.
  buildRoutine_ = {};
}

void BuildingTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!wired_ || !building || !BuildingTriggerWiring::IsAvatar(other)) return;
  // One request stream per site, however many of the avatar's colliders are inside.
  if (buildRoutine_) return;
  buildRoutine_ = StartCoroutine(Build());
}

void BuildingTrigger::OnTriggerExit(engine::Collider& other) {
  if (!BuildingTriggerWiring::IsAvatar(other)) return;
  StopBuilding();
}

void BuildingTrigger::StopBuilding() {
  StopAllCoroutines();
  buildRoutine_ = {};
}

engine::Routine BuildingTrigger::Build() {
  for (;;) {
    // A failing receiver must not end the site's requests for as long as the avatar stays inside.
    try {
      if (building) Helpers::Mediator::PostInScene(GameMessages::TryAddResourceToBuilding(building.get()));
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
    }
    // Waiting outside the try means a failed post is followed by the pause too, not by an
    // immediate retry. The first request goes out before any wait.
    co_await engine::WaitForSeconds(addResourceInterval);
  }
}

}  // namespace frostpick
