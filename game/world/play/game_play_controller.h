#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/core/execution_order.h"

namespace frostpick::Persistence {
class SaveController;
class SerializationController;
}  // namespace frostpick::Persistence
namespace frostpick {

class BuildingProcessController;
class InputController;
class MiningController;
class Pickaxe;
class Player;
class Rucksack;
class RucksackController;

// The play scene's bootstrap: when it starts it uncovers the scene (the NGUIFullscreenMask on
// "FullscreenMaskRoot" fades out over its default duration, if there is one), finds the gameplay
// controllers and wires them in this order: player <- input; mining <- player, rucksack, pickaxe;
// save <- serialization; load of every saved record; construction <- player, rucksack, stack view.
//
// It starts after every other component of the scene (its execution order in game/core/execution_order.h), so the rucksack and its
// stack view have set up their listeners before the saved game is loaded into them. The scene must
// hold one active instance of each controller; a missing one is a scene error, logged with the type's
// name, and the wiring stops there. No per-frame work.
class GamePlayController : public engine::MonoBehaviour {
 public:
  static constexpr int kExecutionOrder = ExecutionOrder::kPlaySceneBootstrap;
  static void Reflect(engine::Fields<GamePlayController>&) {}

  void Start() override;

  // What Start found; empty before it runs. For tools and tests.
  frostpick::Player* Player() const { return player_.get(); }
  Persistence::SaveController* SaveController() const { return saveController_.get(); }

 private:
  engine::Ref<Persistence::SerializationController> serializationController_;
  engine::Ref<Persistence::SaveController> saveController_;
  engine::Ref<BuildingProcessController> buildingProcessController_;
  engine::Ref<MiningController> miningController_;
  engine::Ref<RucksackController> rucksackController_;
  engine::Ref<InputController> inputController_;
  engine::Ref<frostpick::Player> player_;
  engine::Ref<Rucksack> rucksack_;
  engine::Ref<Pickaxe> pickaxe_;
};

}  // namespace frostpick
