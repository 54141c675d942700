#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/resources/resource_source.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {

// Decides every frame which sources the avatar can mine — closer than `mineDistance`, in the half-space
// in front of it, not empty, active — and fades the avatar's swing in while there are any (out when
// none). Every strike of the swing (the avatar's OnPickaxeHit) mines each of those sources by the
// pickaxe's multiplier. Sources are those active in the scene when the controller starts, and stand
// where they stood then: each frame only those in the grid cells (mineDistance wide) around the avatar
// are tested, so a level ten times as big costs the same per frame.
//
// Wired once by the play-scene bootstrap through Init; does nothing before. The avatar is any
// component with `engine::Event<> OnPickaxeHit`, `StartMiningAnimation()` and `StopMiningAnimation()`
// (the Player); it is held weakly, and its event holds this controller weakly.
class MiningController : public engine::MonoBehaviour {
 public:
  // Designer setting, default 1: a source must be closer than this (world units).
  float mineDistance = 1;

  static void Reflect(engine::Fields<MiningController>& f);

  void Start() override;
  void Update() override;

  // The first call wires the partners and listens to the player's strikes; later calls do nothing.
  template <class PlayerT>
  void Init(PlayerT& player, frostpick::RucksackController& rucksackController, frostpick::Pickaxe& pickaxe);
  bool Inited() const { return inited_; }

  // Mines every source of the latest frame's selection that is not empty, in order.
  void OnPlayerPickaxeHit();

  const std::vector<engine::Ref<ResourceSource>>& Sources() const { return sources_; }
  const std::vector<engine::Ref<ResourceSource>>& NearSources() const { return nearSources_; }
  frostpick::Pickaxe* Pickaxe() const { return pickaxe_.get(); }
  frostpick::RucksackController* RucksackController() const { return rucksackController_.get(); }
  engine::Component* Player() const { return player_.get(); }

 private:
  engine::Ref<engine::Component> player_;
  void (*startMiningAnimation_)(engine::Component&) = nullptr;
  void (*stopMiningAnimation_)(engine::Component&) = nullptr;
  engine::Ref<frostpick::Pickaxe> pickaxe_;
  engine::Ref<frostpick::RucksackController> rucksackController_;
  bool inited_ = false;

  // Sorts the sources into cells of the current mineDistance.
  void BuildGrid();

  std::vector<engine::Ref<ResourceSource>> sources_;
  // Each source's cell key beside its index in sources_, sorted by key; built for gridCell_.
  struct Cell {
    int64_t key;
    uint32_t source;
    bool operator<(const Cell& o) const { return key < o.key || (key == o.key && source < o.source); }
  };
  std::vector<Cell> grid_;
  float gridCell_ = 0;
  std::vector<uint32_t> candidates_;  // this frame's, reused
  // The latest frame's selection, rebuilt in place each frame (a steady frame allocates nothing). Weak:
  // a strike may come in a later frame than the selection.
  std::vector<engine::Ref<ResourceSource>> nearSources_;
};

template <class PlayerT>
void MiningController::Init(PlayerT& player, frostpick::RucksackController& rucksackController,
                            frostpick::Pickaxe& pickaxe) {
  static_assert(std::is_base_of_v<engine::Component, PlayerT>, "the player is a component");
  if (inited_) return;
  player_.Reset(&player);
  startMiningAnimation_ = [](engine::Component& c) { static_cast<PlayerT&>(c).StartMiningAnimation(); };
  stopMiningAnimation_ = [](engine::Component& c) { static_cast<PlayerT&>(c).StopMiningAnimation(); };
  pickaxe_.Reset(&pickaxe);
  rucksackController_.Reset(&rucksackController);
  player.OnPickaxeHit.Add(this, &MiningController::OnPlayerPickaxeHit);
  inited_ = true;
}

}  // namespace frostpick
