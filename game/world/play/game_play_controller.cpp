/*
 * Brings up the play scene in one pass: fade the mask, look up the controllers, then initialise
 * them. The lookups share one success flag, and no controller is initialised unless all of them
 * were found. Saved data is loaded between the Init calls, once the save controller has its
 * serializer and before construction is wired.
 */
#include "game/world/play/game_play_controller.h"

#include <string>

#include "engine/core/find.h"
#include "engine/core/log.h"
#include "game/buildings/building_process_controller.h"
#include "game/gamestate/ngui_fullscreen_mask.h"
#include "game/persistence/save_controller.h"
#include "game/persistence/serialization_controller.h"
#include "game/world/avatar/input_controller.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/avatar/player.h"
#include "game/world/resources/rucksack.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {

using Persistence::SerializationController;

namespace {

// The first active instance of T in the loaded scenes; a missing one is named in the log, so a scene
// without it says what it lacks instead of failing somewhere later.
template <class T>
T* Require(const char* typeName, const engine::GameObject& bootstrap, bool& ok) {
  // After one failure the later calls neither search nor log, so a scene lacking several types
  // reports only the first in lookup order.
  if (!ok) return nullptr;
  T* found = engine::FindObjectOfType<T>();
  if (!found) {
    engine::Log::Error("GamePlayController on \"" + bootstrap.name() + "\": the play scene has no active " + typeName);
    ok = false;
  }
  return found;
}

}  // namespace

void GamePlayController::Start() {
  // Runs ahead of the lookups, so the scene is uncovered even when the wiring stops on an error.
  GUI::NGUIFullscreenMask::Apply([](GUI::NGUIFullscreenMask& mask) { mask.FadeOut(); });

  bool ok = true;
  const engine::GameObject& self = gameObject();
  inputController_ = Require<InputController>("InputController", self, ok);
  serializationController_ = Require<SerializationController>("SerializationController", self, ok);
  saveController_ = Require<Persistence::SaveController>("SaveController", self, ok);
  buildingProcessController_ = Require<BuildingProcessController>("BuildingProcessController", self, ok);
  miningController_ = Require<MiningController>("MiningController", self, ok);
  rucksackController_ = Require<RucksackController>("RucksackController", self, ok);
  // The qualified name is needed because the member function Player() hides the class name in this
  // scope.
  player_ = Require<frostpick::Player>("Player", self, ok);
  rucksack_ = Require<Rucksack>("Rucksack", self, ok);
  pickaxe_ = Require<Pickaxe>("Pickaxe", self, ok);
  // The dereferences below rely on this check. On an early return the references found so far stay
  // set: if MiningController is missing, the first four are filled and the rest are empty, so
  // SaveController() gives a pointer while Player() gives null.
  if (!ok) return;

  player_->Init(inputController_.get());
  miningController_->Init(*player_, *rucksackController_, *pickaxe_);
  saveController_->Init(*serializationController_);
  // Needs the Init just above, which hands over the serialization controller.
  saveController_->LoadGame();
  buildingProcessController_->Init(player_.get(), rucksackController_.get(), rucksack_.get());
}

}  // namespace frostpick
