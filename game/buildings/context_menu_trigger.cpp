#include "game/buildings/context_menu_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/errors.h"
#include "game/core/trigger_tools.h"

namespace frostpick {
namespace {
bool IsPlayer(const engine::Collider& c) { return TriggerTools::IsColliderOnLayer(c, {TriggerTools::kPlayerLayer}); }
}  // namespace

void ContextMenuTrigger::Reflect(engine::Fields<ContextMenuTrigger>& f) {
  f.Field("building", &ContextMenuTrigger::building).Field("menu", &ContextMenuTrigger::menu);
}

void ContextMenuTrigger::Start() {
  if (!building)
    throw Helpers::MissingReferenceError("No building set in $" + gameObject().name() + " building trigger");
  wired_ = true;
  UpdateActiveState();
  building->OnEnabled.Add(this, &ContextMenuTrigger::UpdateActiveState);
  building->OnDisabled.Add(this, &ContextMenuTrigger::UpdateActiveState);
  building->OnCompleted.Add(this, &ContextMenuTrigger::UpdateActiveState);
}

void ContextMenuTrigger::UpdateActiveState() {
  if (!building) return;
  gameObject().SetActive(building->gameObject().activeInHierarchy() && building->Complete());
}

void ContextMenuTrigger::OnDisable() {
  if (wired_ && menu) menu->Hide();
}

void ContextMenuTrigger::OnTriggerEnter(engine::Collider& other) {
  if (wired_ && menu && IsPlayer(other)) menu->Show();
}

void ContextMenuTrigger::OnTriggerExit(engine::Collider& other) {
  if (wired_ && menu && IsPlayer(other)) menu->Hide();
}

}  // namespace frostpick
