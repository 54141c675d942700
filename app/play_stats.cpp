/*
 * Counts ice from bus messages as they arrive, and reads the rest from the loaded scenes when a
 * report is asked for. Watch() ties the counters to the current bus, and OnMined and OnPickedUp
 * add to them during the frames. Fill() and ProgressText() combine those totals with a fresh walk
 * over the scene objects, so they must run before the scenes go away.
 */
#include "app/play_stats.h"

#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/buildings/building.h"
#include "game/buildings/fridge_building.h"
#include "game/buildings/shop_context_menu.h"
#include "game/core/mediator.h"
#include "game/persistence/save_controller.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/resources/resource_mined.h"
#include "game/world/resources/resource_picked_up.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {
namespace {

// Every T in the loaded scenes, also on objects that are switched off (buildings the world has not
// opened up yet).
template <class T>
std::vector<T*> AllOfType(engine::World& world) {
  std::vector<T*> out;
  world.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const auto& root : scene.roots())
      for (T* t : root->template GetComponentsInChildren<T>(true)) out.push_back(t);
  });
  return out;
}
}  // namespace

// SavesMade() is a running count that may not start at zero here, so its value is kept as a
// baseline: 7 now and 9 later makes saves() return 2.
PlayStats::PlayStats(engine::World& world) : world_(world), savesBefore_(Persistence::SaveController::SavesMade()) {}

PlayStats::~PlayStats() { Unsubscribe(); }

int64_t PlayStats::saves() const { return Persistence::SaveController::SavesMade() - savesBefore_; }

void PlayStats::Unsubscribe() {
  // The bus may be gone before this object; then there is nothing to unsubscribe from. The
  // callbacks are built again from the same object and method as in Watch().
  if (Helpers::Mediator* bus = bus_.get()) {
    bus->Unsubscribe(Helpers::MediatorCallback<GameMessages::ResourceMined>(this, &PlayStats::OnMined));
    bus->Unsubscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &PlayStats::OnPickedUp));
  }
  bus_.Reset();
}

void PlayStats::Watch() {
  // While a bus is held this returns at once; subscribing twice would count each amount twice.
  // With no bus yet, the next frame's call tries again.
  if (bus_) return;
  Helpers::Mediator* bus = Helpers::Mediator::Find(Helpers::Mediator::kDefaultName);
  if (!bus) return;
  bus_ = bus;
  bus->Subscribe(Helpers::MediatorCallback<GameMessages::ResourceMined>(this, &PlayStats::OnMined));
  bus->Subscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &PlayStats::OnPickedUp));
}

void PlayStats::OnMined(const GameMessages::ResourceMined& m) { iceMined_ += m.amount; }

void PlayStats::OnPickedUp(const GameMessages::ResourcePickedUp& m) {
  // Other resources share this message, so they are filtered out: 3 ICEBLOCK and then 5 GOLD add
  // 3.
  if (m.type == ResourceType::ICEBLOCK) icePickedUp_ += m.amount;
}

void PlayStats::Fill(RunSummary& summary) const {
  // Whatever the scenes lack stays 0, so the summary has the same keys for each run.
  long long ice = 0, gold = 0, completed = 0, total = 0, goldEarned = 0, sales = 0, pickaxeLevel = 0, fridgeLevel = 0,
            fridgeStock = 0, fridgeCapacity = 0;
  if (const RucksackController* rucksack = engine::FindObjectOfType<RucksackController>()) {
    ice = rucksack->GetResourceAmount(ResourceType::ICEBLOCK);
    gold = rucksack->GetResourceAmount(ResourceType::GOLD);
  }
  for (const Building* b : AllOfType<Building>(world_)) {
    ++total;
    if (b->Complete()) ++completed;
  }
  for (const ShopContextMenu* m : AllOfType<ShopContextMenu>(world_)) {
    goldEarned += m->GoldEarned();
    sales += m->Sales();
  }
  if (const Pickaxe* p = engine::FindObjectOfType<Pickaxe>()) pickaxeLevel = p->Level();
  // Only the first fridge found is reported, unlike the shop menus, whose gold and sales are
  // summed.
  if (auto fridges = AllOfType<FridgeBuilding>(world_); !fridges.empty()) {
    fridgeLevel = fridges.front()->UpgradeLevel();
    fridgeStock = fridges.front()->ResourcesStoredInFridge();
    fridgeCapacity = fridges.front()->FridgeCapacity();
  }
  summary.Set("ice_mined", static_cast<long long>(iceMined_));
  summary.Set("ice_picked_up", static_cast<long long>(icePickedUp_));
  summary.Set("ice", ice);
  summary.Set("gold", gold);
  summary.Set("gold_earned", goldEarned);
  summary.Set("sales", sales);
  summary.Set("pickaxe_level", pickaxeLevel);
  summary.Set("fridge_level", fridgeLevel);
  summary.Set("fridge_stock", fridgeStock);
  summary.Set("fridge_capacity", fridgeCapacity);
  summary.Set("buildings_completed", completed);
  summary.Set("buildings_total", total);
  // This is the count before the quit save; RunLoop::Finish sets the same key again after
  // quitting.
  summary.Set("saves", static_cast<long long>(saves()));
}

// Walks the loaded scenes on each call, so RunLoop's progress line calls it only when an update is
// due.
std::string PlayStats::ProgressText() const {
  long long ice = 0, completed = 0, total = 0;
  if (const RucksackController* rucksack = engine::FindObjectOfType<RucksackController>())
    ice = rucksack->GetResourceAmount(ResourceType::ICEBLOCK);
  for (const Building* b : AllOfType<Building>(world_)) {
    ++total;
    if (b->Complete()) ++completed;
  }
  return "ice " + std::to_string(ice) + " · mined " + std::to_string(iceMined_) + " · buildings " +
         std::to_string(completed) + "/" + std::to_string(total) + " · saves " + std::to_string(saves());
}

}  // namespace frostpick
