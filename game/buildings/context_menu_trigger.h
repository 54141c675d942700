#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/buildings/building.h"
#include "game/buildings/game_context_menu.h"

namespace frostpick {

// A trigger volume in front of a complete building: the avatar (a collider on the layer "Player")
// walking in shows `menu`, walking out hides it, and so does the trigger becoming inactive. It exists
// only while the building is active in the hierarchy and complete.
class ContextMenuTrigger : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<ContextMenuTrigger>& f);

  // Set in the scene. Without a building the trigger logs "No building set in $<name> building trigger"
  // when it starts and does nothing.
  engine::Ref<Building> building;
  engine::Ref<GameContextMenu> menu;

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Active exactly while the building's object is active in the hierarchy and the building is complete.
  void UpdateActiveState();

 private:
  bool wired_ = false;
};

}  // namespace frostpick
