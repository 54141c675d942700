/*
 * Opens a building's menu while the avatar stands in the trigger and closes it on leaving or when
 * the trigger is switched off. All three reactions need wired_, which Start sets only once it has
 * found a building.
 */
#include "game/buildings/context_menu_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/buildings/building_trigger_wiring.h"

namespace frostpick {
using BuildingTriggerWiring::IsAvatar;

void ContextMenuTrigger::Reflect(engine::Fields<ContextMenuTrigger>& f) {
  f.Field("building", &ContextMenuTrigger::building).Field("menu", &ContextMenuTrigger::menu);
}

void ContextMenuTrigger::Start() {
  BuildingTriggerWiring::RequireBuilding(*this);
  // Set before FollowBuilding, which may switch this object off at once; OnDisable then already
  // hides the menu.
  wired_ = true;
  BuildingTriggerWiring::FollowBuilding(*this);
}

void ContextMenuTrigger::UpdateActiveState() {
  using BuildingTriggerWiring::ShownWhile;
  if (building) gameObject().SetActive(BuildingTriggerWiring::Shown(*building, ShownWhile::COMPLETE));
}

void ContextMenuTrigger::OnDisable() {
  if (wired_ && menu) menu->Hide();
}

void ContextMenuTrigger::OnTriggerEnter(engine::Collider& other) {
  if (wired_ && menu && IsAvatar(other)) menu->Show();
}

void ContextMenuTrigger::OnTriggerExit(engine::Collider& other) {
  if (wired_ && menu && IsAvatar(other)) menu->Hide();
}

}  // namespace frostpick
