#include "game/autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <cstdio>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/pointer_device.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_pointer_router.h"
#include "engine/core/application.h"
#include "game/world/avatar/fullscreen_input_target.h"
#include "game/buildings/building.h"
#include "game/buildings/building_process_controller.h"
#include "game/buildings/building_trigger.h"
#include "game/buildings/context_menu_trigger.h"
#include "game/buildings/fridge_building.h"
#include "game/buildings/game_context_menu.h"
#include "game/buildings/interactive_trigger.h"
#include "game/buildings/shop_building.h"
#include "game/buildings/shop_context_menu.h"
#include "game/buildings/smithy_building.h"
#include "game/buildings/smithy_context_menu.h"
#include "game/buildings/upgrade_context_menu.h"
#include "game/core/mediator.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/gamestate/screens/welcome_back_panel.h"
#include "game/core/mediator_callback.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/input_controller.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/avatar/player.h"
#include "game/world/resources/resource_mined.h"
#include "game/world/resources/resource_pickup.h"
#include "game/world/resources/resource_source.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick::Autoplay {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kStucksBeforeGivingUp = 3;
constexpr int kUnheardFrames = 2;
constexpr double kBarrenSeconds = 4;
constexpr float kFallenBelow = -20;       // units under the ground
constexpr double kSqueezeSeconds = 15;    // how long the grid keeps to the avatar's bare radius      // swinging at a source this long without a block mined         // frames a press may go unheard by the avatar's input
constexpr double kNoHeadwaySeconds = 10;  // walking this long without getting closer gives a goal up
constexpr float kHeadway = 0.5f;          // units of the way left that count as getting closer
constexpr double kGiveUpSeconds = 8;
constexpr double kIdleLook = 0.5;         // with nothing to do, how often to look again
constexpr float kSiteArrival = 0.5f;     // units from the site's centre
constexpr float kSiteWithin = 0.9f;      // a site or a menu's front counts as reached this close
// Its catch radius and the avatar's.
constexpr float kPickupWithin = 0.9f;
constexpr float kMineWithin = 0.85f;     // of the mining reach
constexpr float kRestingHeight = 0.6f;   // a pickup below this has landed
constexpr float kMenuShown = 0.99f;      // a menu this opaque has finished fading in
constexpr double kTapPause = 0.35;       // seconds between two taps, as a person reads the result
constexpr double kVisitPatience = 6;     // seconds at a menu without anything to do

// Drops the height and puts world z into y, so distances are measured along the ground and a
// direction can serve as a screen drag unchanged.
Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

// Every T below the roots of the loaded scenes, switched-off objects included. The pickups are scanned
// again after every mined block, so the search fills kept storage instead of a fresh list per root.
template <class T>
void ScanAll(engine::World& world, std::vector<engine::Ref<T>>& out) {
  // One list per T is shared by all calls, so this must not be nested for the same T or run on two
  // threads at once. Raw pointers stay in it after the call, and the clear keeps the next call
  // from picking them up.
  static std::vector<T*> found;
  found.clear();
  world.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const auto& root : scene.roots()) root->template AppendComponentsInChildren<T>(found, true);
  });
  out.assign(found.begin(), found.end());
}
template <class T>
T* ScanOne(engine::World& world) {
  // The first match in scene and root order wins, switched-off objects included. Without a match
  // the result is null, which also empties the reference the caller kept from an earlier scan.
  T* found = nullptr;
  world.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const auto& root : scene.roots())
      if (!found) found = root->template GetComponentInChildren<T>(true);
  });
  return found;
}

// Accepts null, so a trigger without a menu, or a menu of another type after a dynamic_cast,
// simply counts as not shown.
bool Shown(const GameContextMenu* menu) {
  const engine::UIPanel* panel = menu ? menu->Panel() : nullptr;
  return panel && menu->IsShown() && panel->alpha() >= kMenuShown;
}

}  // namespace

Autoplayer::Autoplayer(engine::World& world) : Autoplayer(world, Settings{}) {}
Autoplayer::Autoplayer(engine::World& world, Settings settings)
    : Autoplayer(world, engine::PointerDevice::Of(world), settings) {}
Autoplayer::Autoplayer(engine::World& world, engine::PointerDevice& pointer, Settings settings)
    : world_(world), pointer_(pointer), settings_(settings), screens_(pointer_) {
  // Both handlers capture this, so the destructor has to remove them. Nothing is scanned here:
  // scanNeeded_ starts out true and the first BeforeFrame does it.
  loadedHandle_ = world_.scenes().sceneLoaded.Add(
      [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  unloadedHandle_ = world_.scenes().sceneUnloaded.Add([this](engine::Scene& scene) { OnSceneUnloaded(scene); });
}

Autoplayer::~Autoplayer() {
  world_.scenes().sceneLoaded.Remove(loadedHandle_);
  world_.scenes().sceneUnloaded.Remove(unloadedHandle_);
  if (bus_) bus_->Unsubscribe(Helpers::MediatorCallback<GameMessages::ResourceMined>(this, &Autoplayer::OnMined));
}

void Autoplayer::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) { scanNeeded_ = true; }
void Autoplayer::OnSceneUnloaded(engine::Scene&) { scanNeeded_ = true; }
// New pickups fly out of every mined source; they are looked for before the next frame.
void Autoplayer::OnMined(const GameMessages::ResourceMined&) {
  pickupsChanged_ = true;
  lastMinedTime_ = world_.time().time;
}

void Autoplayer::Scan() {
  player_ = ScanOne<Player>(world_);
  rucksack_ = ScanOne<RucksackController>(world_);
  mining_ = ScanOne<MiningController>(world_);
  process_ = ScanOne<BuildingProcessController>(world_);
  pickaxe_ = ScanOne<Pickaxe>(world_);
  fridge_ = ScanOne<FridgeBuilding>(world_);
  shop_ = ScanOne<ShopBuilding>(world_);
  smithy_ = ScanOne<SmithyBuilding>(world_);
  welcome_ = ScanOne<WelcomeBackPanel>(world_);
  input_ = ScanOne<InputController>(world_);
  const LevelManager* levels = ScanOne<LevelManager>(world_);
  fridgeLevelWanted_ = levels && levels->Current() ? levels->Current()->goal.fridgeLevel : 0;
  ScanAll(world_, sources_);
  ScanAll(world_, sites_);
  ScanAll(world_, menuTriggers_);
  ScanAll(world_, interactions_);
  walker_.Gather(world_);
  ScanPickups();
  WatchBus();
  scanNeeded_ = false;
  ++scans_;
}

void Autoplayer::ScanPickups() {
  ScanAll(world_, pickups_);
  pickupsChanged_ = false;
}

// Called by every full scan, so an unchanged bus returns early and is not subscribed to again.
// When the bus was replaced, the old one is unsubscribed first if it still exists; bus_ may become
// null here.
void Autoplayer::WatchBus() {
  Helpers::Mediator* bus = Helpers::Mediator::Find();
  if (bus == bus_.get()) return;
  const Helpers::MediatorCallback<GameMessages::ResourceMined> callback(this, &Autoplayer::OnMined);
  if (bus_) bus_->Unsubscribe(callback);
  bus_ = bus;
  if (bus) bus->Subscribe(callback);
}

int32_t Autoplayer::Held(ResourceType type) const { return rucksack_ ? rucksack_->GetResourceAmount(type) : 0; }

int32_t Autoplayer::Ice() const { return rucksack_ ? rucksack_->GetResourceAmount(ResourceType::ICEBLOCK) : 0; }
int32_t Autoplayer::Gold() const { return rucksack_ ? rucksack_->GetResourceAmount(ResourceType::GOLD) : 0; }

bool Autoplayer::Usable(const engine::GameObject& trigger) { return trigger.activeInHierarchy(); }

// Looked up afresh by each caller, because a trigger can be switched off between frames. The first
// active trigger that belongs to the building and has a menu is returned, or null.
ContextMenuTrigger* Autoplayer::MenuTriggerOf(const Building* b) const {
  for (const auto& ref : menuTriggers_)
    if (ref && ref->building.get() == b && Usable(ref->gameObject()) && ref->menu) return ref.get();
  return nullptr;
}

InteractiveTrigger* Autoplayer::InteractionOf(const Building* b) const {
  for (const auto& ref : interactions_)
    if (ref && ref->building.get() == b && Usable(ref->gameObject())) return ref.get();
  return nullptr;
}

void Autoplayer::SetGoal(Goal g) {
  if (g != goal_ || g != Goal::None) {
    lastProgressTime_ = world_.time().time;
    bestRemaining_ = std::numeric_limits<float>::max();
    walker_.Start();
    arrivedTime_ = -1;
    visitDone_ = false;
  }
  goal_ = g;
  ++started_[static_cast<int>(g)];
}

Building* Autoplayer::CheapestFeedableSite(ResourceType type, int32_t& batch, BuildingTrigger*& site) const {
  Building* best = nullptr;
  site = nullptr;
  const int32_t held = Held(type);
  for (const auto& ref : sites_) {
    BuildingTrigger* trigger = ref.get();
    if (!trigger || !trigger->gameObject().activeInHierarchy()) continue;
    Building* b = trigger->building.get();
    if (!b || b->resourceType != type || b->Complete() || !b->gameObject().activeInHierarchy()) continue;
    const int32_t per = BuildingProcessController::BatchSize(b->resourceCost, process_ ? process_->resourceAdditionPerEvent : 1);
    if (held < per || GivenUpOn(trigger) || !Reachable(Flat(trigger->transform().position()), kSiteWithin)) continue;
    if (!best || b->resourceCost - b->ResourcesAdded() < best->resourceCost - best->ResourcesAdded()) {
      best = b;
      site = trigger;
      batch = per;
    }
  }
  return best;
}

int32_t Autoplayer::GoldStillWanted() const {
  int32_t wanted = 0;
  for (const auto& ref : sites_) {
    const BuildingTrigger* trigger = ref.get();
    if (!trigger || !trigger->gameObject().activeInHierarchy()) continue;
    const Building* b = trigger->building.get();
    if (b && b->resourceType == ResourceType::GOLD && !b->Complete() && b->gameObject().activeInHierarchy())
      wanted += b->resourceCost - b->ResourcesAdded();
  }
  return wanted;
}

bool Autoplayer::AnyIceSiteUnfinished() const {
  for (const auto& ref : sites_) {
    const BuildingTrigger* trigger = ref.get();
    if (!trigger || !trigger->gameObject().activeInHierarchy()) continue;
    const Building* b = trigger->building.get();
    if (b && b->resourceType == ResourceType::ICEBLOCK && !b->Complete() && b->gameObject().activeInHierarchy()) return true;
  }
  return false;
}

// The cheaper of the pickaxe's and the fridge's next level, if the gold covers it and its menu is there.
// The fridge's only when the level's goal asks for a higher level, or when the gold covers it beside what
// the sites of gold still want.
Autoplayer::Upgrade Autoplayer::AffordableUpgrade() const {
  const int32_t gold = Gold();
  int32_t best = std::numeric_limits<int32_t>::max();
  Upgrade pick = Upgrade::None;
  if (pickaxe_ && pickaxe_->CanBeUpgraded() && smithy_ && smithy_->Complete() && MenuTriggerOf(smithy_.get())) {
    const int32_t cost = pickaxe_->UpgradeCost().Amount();
    // Half-way to what the sites of gold want, the gold goes there first: a site is nearer the level's
    // end than a faster pickaxe would bring it.
    const int32_t wanted = GoldStillWanted();
    const bool siteFirst = wanted > 0 && 2 * gold >= wanted && cost > gold - wanted;
    if (cost <= gold && cost < best && !siteFirst) best = cost, pick = Upgrade::Pickaxe;
  }
  if (fridge_ && fridge_->CanBeUpgraded() && fridge_->Complete() && MenuTriggerOf(fridge_.get())) {
    const int32_t cost = fridge_->UpgradeCost().Amount();
    const bool wanted = fridge_->UpgradeLevel() < fridgeLevelWanted_;
    if ((wanted ? cost <= gold : cost + GoldStillWanted() <= gold) && cost < best) best = cost, pick = Upgrade::Fridge;
  }
  return pick;
}

bool Autoplayer::KeepGoal(const Player& player) const {
  const Vector3 at = player.transform().position();
  switch (goal_) {
    case Goal::Mine: {
      const ResourceSource* s = source_.get();
      return s && !s->Empty() && s->gameObject().activeInHierarchy();
    }
    case Goal::Collect: {
      const ResourcePickup* p = pickup_.get();
      return p && !p->PickedUp() && p->gameObject().activeInHierarchy() && glm::distance(Flat(p->transform().position()), Flat(at)) < settings_.pickupRadius * 1.5f;
    }
    case Goal::Build: {
      const BuildingTrigger* t = site_.get();
      if (!t || !t->gameObject().activeInHierarchy()) return false;
      const Building* b = t->building.get();
      if (!b || b->Complete()) return false;
      const int32_t per = BuildingProcessController::BatchSize(b->resourceCost, process_ ? process_->resourceAdditionPerEvent : 1);
      return Held(b->resourceType) >= per;
    }
    case Goal::EmptyFridge:
    case Goal::Sell:
    case Goal::Upgrade:
      return !visitDone_ && visit_ && visit_->activeInHierarchy() && visitBuilding_;
    case Goal::None:
      return false;
  }
  return false;
}

bool Autoplayer::GivenUpOn(const engine::Object* object) const {
  const double now = world_.time().time;
  for (const GivenUp& g : givenUp_)
    if (g.until > now && g.object.get() == object) return true;
  return false;
}

void Autoplayer::GiveUp(engine::Object* object) {
  if (!object) return;
  givenUp_[nextGivenUp_] = {engine::Ref<engine::Object>(object), world_.time().time + kGiveUpSeconds};
  nextGivenUp_ = (nextGivenUp_ + 1) % std::size(givenUp_);
}

bool Autoplayer::Reachable(Vector2 p, float within) const { return walker_.Reach(p, within).gap <= within; }

void Autoplayer::ChooseGoal(const Player& player) {
  const Vector2 at = Flat(player.transform().position());
  const double now = world_.time().time;
  if (goal_ == Goal::None && now < nextChoice_) return;
  auto givenUp = [&](const engine::Object* o) { return GivenUpOn(o); };
  auto visit = [&](Goal g, engine::GameObject& trigger, Building& b) {
    visit_ = &trigger;
    visitBuilding_ = &b;
    SetGoal(g);
  };
  auto reachable = [&](const engine::GameObject& o) { return Reachable(Flat(o.transform().position()), kSiteWithin); };
  // Every choice below is by the way there as walked, round fences and water, not as the crow flies.
  walker_.Lay(at, now);
  walker_.Survey(at);

  // Pickups lying close by first: they are ice already mined.
  ResourcePickup* nearestPickup = nullptr;
  float pickupDistance = settings_.pickupRadius;
  for (const auto& ref : pickups_) {
    ResourcePickup* p = ref.get();
    // A parked pickup (collected, waiting in the pool for reuse) is no longer in the world.
    if (!p || p->PickedUp() || !p->gameObject().activeInHierarchy() || givenUp(p)) continue;
    const Vector3 pos = p->transform().position();
    if (pos.y > kRestingHeight || glm::distance(Flat(pos), at) >= pickupDistance) continue;
    const NavGrid::Reach reach = walker_.Reach(Flat(pos), kPickupWithin);
    const float d = reach.walk + reach.gap;
    if (reach.gap <= kPickupWithin && d < pickupDistance) {
      pickupDistance = d;
      nearestPickup = p;
    }
  }
  if (nearestPickup) {
    pickup_ = nearestPickup;
    SetGoal(Goal::Collect);
    return;
  }

  // Gold in hand and something to buy: go and buy it.
  upgrade_ = AffordableUpgrade();
  if (upgrade_ == Upgrade::Pickaxe) {
    ContextMenuTrigger* t = MenuTriggerOf(smithy_.get());
    levelAtStart_ = pickaxe_->Level();
    if (!givenUp(&t->gameObject()) && reachable(t->gameObject())) return visit(Goal::Upgrade, t->gameObject(), *smithy_);
  } else if (upgrade_ == Upgrade::Fridge) {
    ContextMenuTrigger* t = MenuTriggerOf(fridge_.get());
    levelAtStart_ = fridge_->UpgradeLevel();
    if (!givenUp(&t->gameObject()) && reachable(t->gameObject())) return visit(Goal::Upgrade, t->gameObject(), *fridge_);
  }

  ResourceSource* nearestSource = nullptr;
  float sourceDistance = std::numeric_limits<float>::max();
  const float mineWithin = (mining_ ? mining_->mineDistance : 1.0f) * kMineWithin;
  for (const auto& ref : sources_) {
    ResourceSource* s = ref.get();
    if (!s || s->Empty() || !s->gameObject().activeInHierarchy() || givenUp(s)) continue;
    const NavGrid::Reach reach = walker_.Reach(Flat(s->transform().position()), mineWithin);
    const float d = reach.walk + reach.gap;
    if (reach.gap <= mineWithin && d < sourceDistance) {
      sourceDistance = d;
      nearestSource = s;
    }
  }

  const int32_t ice = Ice();
  int32_t batch = 0;
  BuildingTrigger* site = nullptr;
  Building* building = CheapestFeedableSite(ResourceType::ICEBLOCK, batch, site);
  const int32_t missing = building ? building->resourceCost - building->ResourcesAdded() : 0;
  if (building && (ice >= missing || ice >= settings_.carryEnough || !nearestSource)) {
    site_ = site;
    SetGoal(Goal::Build);
    return;
  }
  // Gold goes into a site of gold once it covers what the site still needs.
  if (Building* golden = CheapestFeedableSite(ResourceType::GOLD, batch, site)) {
    const int32_t wanted = golden->resourceCost - golden->ResourcesAdded();
    // Part of it only when no pickaxe level is to be saved for (a level within reach is bought first).
    const bool savingForPickaxe = pickaxe_ && pickaxe_->CanBeUpgraded() && smithy_ && smithy_->Complete();
    if (Gold() >= wanted || (!savingForPickaxe && Gold() >= settings_.goldEnough)) {
      site_ = site;
      SetGoal(Goal::Build);
      return;
    }
  }

  // A full enough fridge is ice for the walk.
  if (fridge_ && fridge_->Complete() &&
      fridge_->ResourcesStoredInFridge() >= settings_.fridgeWorthFraction * static_cast<float>(fridge_->FridgeCapacity()))
    if (InteractiveTrigger* t = InteractionOf(fridge_.get()); t && !givenUp(&t->gameObject()) && reachable(t->gameObject()))
      return visit(Goal::EmptyFridge, t->gameObject(), *fridge_);

  // Nothing left to build of ice: ice is for selling.
  if (shop_ && shop_->Complete() && shop_->HasOffers() && ice >= settings_.sellAt && !AnyIceSiteUnfinished())
    if (ContextMenuTrigger* t = MenuTriggerOf(shop_.get()); t && !givenUp(&t->gameObject()) && reachable(t->gameObject()))
      return visit(Goal::Sell, t->gameObject(), *shop_);

  if (nearestSource) {
    source_ = nearestSource;
    SetGoal(Goal::Mine);
  } else {
    SetGoal(Goal::None);
    // Nothing within reach may be the marks' doing, or the grid's margin round a building that turned
    // solid beside the avatar: without the marks, then with the avatar's bare radius, look again at once.
    if (walker_.ForgetMarks(now)) {
      nextChoice_ = now;
    } else if (now >= squeezeTried_) {
      walker_.Squeeze(now + kSqueezeSeconds);
      squeezeTried_ = now + kSqueezeSeconds;
      nextChoice_ = now;
    } else {
      nextChoice_ = now + kIdleLook;
    }
  }
}

void Autoplayer::BeforeFrame() {
  if (scanNeeded_ || !player_) Scan();
  else if (pickupsChanged_) ScanPickups();
  Player* player = player_.get();
  if (!player || !player->Inited()) {
    LetGo();
    goal_ = Goal::None;
    (void)screens_.BeforeFrame();
    return;
  }
  // Fallen through the ground, the avatar reaches nothing again: said once, for whoever reads the log.
  if (player->transform().position().y < kFallenBelow && fallenReported_ != player) {
    fallenReported_ = player;
    engine::Log::Warning("Autoplay: the avatar fell through the ground; it can no longer reach anything");
  }
  // A tap is released on the frame after its press, whatever else happens.
  if (tapPressed_) {
    pointer_.Release(tapAt_);
    tapPressed_ = false;
    return;
  }
  // A welcome back is read and collected before anything else.
  if (const WelcomeBackPanel* welcome = welcome_.get(); welcome && welcome->Showing()) {
    LetGo();
    if (world_.time().time < nextTapTime_) return;
    if (auto at = ScreenTapper::ButtonMiddle(welcome->CollectButton())) {
      tapAt_ = *at;
      pointer_.Press(tapAt_);
      tapPressed_ = true;
      nextTapTime_ = world_.time().time + kTapPause;
      ++taps_;
    }
    return;
  }
  // A goal reached or lost is replaced; a pickup that lands nearby interrupts a walk, not a swing.
  if (!KeepGoal(*player)) ChooseGoal(*player);
  // A menu that shows while it isn't the goal's may stand where a drag begins: it is closed first.
  if (CloseStrayMenu()) return;
  Steer(*player);
}

bool Autoplayer::CloseStrayMenu() {
  const bool visiting = goal_ == Goal::EmptyFridge || goal_ == Goal::Sell || goal_ == Goal::Upgrade;
  for (const auto& ref : menuTriggers_) {
    const ContextMenuTrigger* trigger = ref.get();
    GameContextMenu* menu = trigger ? trigger->menu.get() : nullptr;
    if (!Shown(menu) || (visiting && visitBuilding_.get() == trigger->building.get())) continue;
    const auto* close = menu->gameObject().GetComponentInChildren<CloseContextMenuButton>();
    engine::UIButton* button = close ? close->GetComponent<engine::UIButton>() : nullptr;
    if (!button || !button->isEnabled()) continue;
    if (world_.time().time >= nextTapTime_) Tap(*button);
    return true;
  }
  return false;
}

void Autoplayer::Tap(engine::UIButton& button) {
  const Vector3 p = GameContextMenu::ScreenPointOf(button);
  if (p.z <= 0) return;
  LetGo();
  tapAt_ = {p.x, p.y};
  pointer_.Press(tapAt_);
  tapPressed_ = true;
  nextTapTime_ = world_.time().time + kTapPause;
  ++taps_;
}

void Autoplayer::WorkMenu() {
  const double now = world_.time().time;
  if (arrivedTime_ < 0) arrivedTime_ = now;
  if (now < nextTapTime_) return;
  if (now - arrivedTime_ > kVisitPatience) {
    GiveUpVisit();
    return;
  }
  ContextMenuTrigger* trigger = MenuTriggerOf(visitBuilding_.get());
  GameContextMenu* menu = trigger ? trigger->menu.get() : nullptr;
  switch (goal_) {
    case Goal::EmptyFridge: {
      // Stepping in handed the stock over; a level bought on the way out is a bonus.
      if (!fridge_ || fridge_->ResourcesStoredInFridge() > 0) return;
      auto* upgradeMenu = dynamic_cast<UpgradeContextMenu*>(menu);
      if (AffordableUpgrade() == Upgrade::Fridge && Shown(upgradeMenu) && upgradeMenu->Button() &&
          upgradeMenu->Button()->isEnabled()) {
        Tap(*upgradeMenu->Button());
        return;
      }
      visitDone_ = true;
      return;
    }
    case Goal::Sell: {
      auto* shopMenu = dynamic_cast<ShopContextMenu*>(menu);
      if (!shop_ || !shop_->HasOffers() || Ice() <= 0) {
        visitDone_ = true;
        return;
      }
      if (!Shown(shopMenu)) return;
      const bool last = shop_->OfferCount() <= 1;
      const bool good = shop_->CurrentOffer().goldForIceblock >= settings_.goodOffer;
      engine::UIButton* buy = shopMenu->BuyButton();
      engine::UIButton* next = shopMenu->NextOfferButton();
      if ((good || last) && buy && buy->isEnabled()) Tap(*buy);
      else if (!last && next && next->isEnabled()) Tap(*next);
      else GiveUpVisit();
      return;
    }
    case Goal::Upgrade: {
      engine::UIButton* button = nullptr;
      bool bought = false;
      if (upgrade_ == Upgrade::Pickaxe) {
        auto* m = dynamic_cast<SmithyContextMenu*>(menu);
        button = Shown(m) ? m->Button() : nullptr;
        bought = pickaxe_ && pickaxe_->Level() > levelAtStart_;
      } else if (upgrade_ == Upgrade::Fridge) {
        auto* m = dynamic_cast<UpgradeContextMenu*>(menu);
        button = Shown(m) ? m->Button() : nullptr;
        bought = fridge_ && fridge_->UpgradeLevel() > levelAtStart_;
      }
      if (bought) {
        visitDone_ = true;
        return;
      }
      if (button && button->isEnabled()) Tap(*button);
      return;
    }
    default:
      return;
  }
}

void Autoplayer::GiveUpVisit() {
  visitDone_ = true;
  GiveUp(visit_.get());
}

void Autoplayer::AbandonGoal() {
  switch (goal_) {
    case Goal::Mine: GiveUp(source_.get()); break;
    case Goal::Collect: GiveUp(pickup_.get()); break;
    case Goal::Build: GiveUp(site_.get()); break;
    case Goal::EmptyFridge:
    case Goal::Sell:
    case Goal::Upgrade: GiveUp(visit_.get()); break;
    case Goal::None: break;
  }
  SetGoal(Goal::None);
  LetGo();
}

void Autoplayer::Steer(const Player& player) {
  const Vector3 at3 = player.transform().position();
  const Vector2 at = Flat(at3);
  const double now = world_.time().time;
  Vector2 target = at;
  float arrive = 0, within = kSiteWithin;
  bool there = false;  // standing where the goal is worked, whatever the distance
  switch (goal_) {
    case Goal::None:
      LetGo();
      walker_.Stand(at, now);
      return;
    case Goal::Mine: {
      const ResourceSource& s = *source_;
      target = Flat(s.transform().position());
      const float reach = mining_ ? mining_->mineDistance : 1.0f;
      within = reach * kMineWithin;
      const Vector3 forward = player.transform().forward();
      const Vector2 to = target - at;
      const float d = glm::length(to);
      // Close and facing it: stand still and let the swing work.
      there = d < reach * 0.9f && d > 0 && glm::dot(Flat(forward), to / d) > 0.5f;
      break;
    }
    case Goal::Collect:
      target = Flat(pickup_->transform().position());
      within = kPickupWithin;
      break;
    case Goal::Build:
      target = Flat(site_->transform().position());
      arrive = kSiteArrival;
      // Inside the site the deposits run: no need to stand in its middle (water or a wall may be there).
      there = site_->IsBuilding();
      break;
    case Goal::EmptyFridge:
    case Goal::Sell:
    case Goal::Upgrade: {
      target = Flat(visit_->transform().position());
      arrive = kSiteArrival;
      const ContextMenuTrigger* trigger = MenuTriggerOf(visitBuilding_.get());
      there = trigger && trigger->menu && trigger->menu->IsShown();
      break;
    }
  }

  if (there || glm::distance(target, at) <= arrive) {
    // At a source that gives nothing (the swing does not reach it after all): another one.
    if (goal_ == Goal::Mine) {
      if (arrivedTime_ < 0) arrivedTime_ = now;
      if (now - std::max(arrivedTime_, lastMinedTime_) > kBarrenSeconds) return AbandonGoal();
    }
    LetGo();
    walker_.Stand(at, now);
    lastProgressTime_ = now;
    if (goal_ == Goal::EmptyFridge || goal_ == Goal::Sell || goal_ == Goal::Upgrade) WorkMenu();
    return;
  }
  // Until the avatar's input takes the press, standing still is no sign of a wall.
  if (!held_ || (input_ && !input_->IsDown())) walker_.Stand(at, now);
  const Vector2 direction = walker_.Toward(at, target, within, now);
  if (walker_.Remaining() < bestRemaining_ - kHeadway) {
    bestRemaining_ = walker_.Remaining();
    lastProgressTime_ = now;
  }
  // Held back again and again, or walking without getting closer: something keeps it from this goal
  // (a pickup wedged against the fence, a site cut off); another goal is tried.
  if (walker_.Stucks() > kStucksBeforeGivingUp || now - lastProgressTime_ > kNoHeadwaySeconds) {
    AbandonGoal();
    return;
  }
  DragToward(direction);
}

// The first of a few points spread over the screen where a press would be a drag, not the UI's: a
// card, a hint or a button may stand where the drags usually begin.
std::optional<Vector2> Autoplayer::FreePressPoint() const {
  static constexpr Vector2 kSpread[] = {{0.5f, 0.3f}, {0.3f, 0.4f}, {0.7f, 0.4f}, {0.5f, 0.7f},
                                        {0.25f, 0.2f}, {0.75f, 0.2f}, {0.25f, 0.8f}, {0.75f, 0.8f}};
  const auto free = [](Vector2 p) {
    const engine::UIPointerRouter::Hit hit = engine::UIPointerRouter::Current().Raycast(p);
    return !hit || hit.object->GetComponent<FullscreenInputTarget>() != nullptr;
  };
  if (free(settings_.pressPoint)) return settings_.pressPoint;
  const Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  for (const Vector2& f : kSpread)
    if (free(f * screen)) return f * screen;
  return std::nullopt;
}

void Autoplayer::DragToward(Vector2 worldDirection) {
  if (!held_) {
    const std::optional<Vector2> at = FreePressPoint();
    if (!at) return;
    pressedAt_ = *at;
    pointer_.Press(pressedAt_);
    held_ = true;
    unheardFrames_ = 0;
    return;
  }
  // A press the avatar's input did not take (something of the UI came up under it) is let go, and the
  // next one begins elsewhere.
  if (input_ && !input_->IsDown() && ++unheardFrames_ > kUnheardFrames) {
    LetGo();
    return;
  }
  pointer_.MoveTo(pressedAt_ + worldDirection * settings_.dragPixels);
}

void Autoplayer::LetGo() {
  // Makes repeated calls harmless and leaves a tap alone, as that is tracked by tapPressed_.
  if (!held_) return;
  pointer_.Release();
  held_ = false;
}

}  // namespace frostpick::Autoplay
