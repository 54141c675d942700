#include "game/autoplay/autoplayer.h"

#include <cmath>
#include <limits>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/pointer_device.h"
#include "game/buildings/building.h"
#include "game/buildings/building_process_controller.h"
#include "game/buildings/building_trigger.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/player.h"
#include "game/world/resources/resource_pickup.h"
#include "game/world/resources/resource_source.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick::Autoplay {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kRefreshFrames = 6;
constexpr double kStuckSeconds = 1.2;   // no progress for this long starts a sidestep
constexpr double kDetourSeconds = 0.7;
constexpr int kDetoursBeforeGivingUp = 4;
constexpr double kGiveUpSeconds = 8;
constexpr float kSiteArrival = 0.5f;     // units from the site's centre
constexpr float kRestingHeight = 0.6f;   // a pickup below this has landed

Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

// `found` is scratch kept by the caller, so that a warm refresh allocates nothing.
template <class T>
void Collect(std::vector<engine::Ref<T>>& out, std::vector<T*>& found) {
  engine::FindObjectsOfType<T>(found);
  out.clear();
  for (T* t : found) out.emplace_back(t);
}

Vector2 Rotate(Vector2 v, float degrees) {
  const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Autoplayer::Autoplayer(engine::World& world) : Autoplayer(world, Settings{}) {}
Autoplayer::Autoplayer(engine::World& world, Settings settings)
    : world_(world), pointer_(engine::PointerDevice::Of(world)), settings_(settings), screens_(pointer_) {}
Autoplayer::~Autoplayer() = default;

void Autoplayer::Refresh() {
  player_ = engine::FindObjectOfType<Player>();
  rucksack_ = engine::FindObjectOfType<RucksackController>();
  mining_ = engine::FindObjectOfType<MiningController>();
  process_ = engine::FindObjectOfType<BuildingProcessController>();
  Collect(sources_, foundSources_);
  Collect(pickups_, foundPickups_);
  Collect(sites_, foundSites_);
  framesToRefresh_ = kRefreshFrames;
}

int32_t Autoplayer::Ice() const { return rucksack_ ? rucksack_->GetResourceAmount(ResourceType::ICEBLOCK) : 0; }

void Autoplayer::SetGoal(Goal g) {
  if (g != goal_ || g != Goal::None) {
    bestDistance_ = std::numeric_limits<float>::max();
    lastProgressTime_ = world_.time().time;
    detours_ = 0;
    detourUntil_ = 0;
  }
  goal_ = g;
  ++started_[static_cast<int>(g)];
}

Building* Autoplayer::CheapestFeedableSite(int32_t ice, int32_t& batch, BuildingTrigger*& site) const {
  Building* best = nullptr;
  site = nullptr;
  for (const auto& ref : sites_) {
    BuildingTrigger* trigger = ref.get();
    if (!trigger || !trigger->gameObject().activeInHierarchy()) continue;
    Building* b = trigger->building.get();
    if (!b || b->Complete() || !b->gameObject().activeInHierarchy()) continue;
    const int32_t per = BuildingProcessController::BatchSize(b->resourceCost, process_ ? process_->resourceAdditionPerEvent : 1);
    if (ice < per) continue;
    if (!best || b->resourceCost - b->ResourcesAdded() < best->resourceCost - best->ResourcesAdded()) {
      best = b;
      site = trigger;
      batch = per;
    }
  }
  return best;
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
      return Ice() >= per;
    }
    case Goal::None:
      return false;
  }
  return false;
}

void Autoplayer::ChooseGoal(const Player& player) {
  const Vector2 at = Flat(player.transform().position());
  const double now = world_.time().time;
  auto givenUp = [&](const engine::Object* o) { return now < givenUpUntil_ && givenUp_.get() == o; };

  // Pickups lying close by first: they are ice already mined.
  ResourcePickup* nearestPickup = nullptr;
  float pickupDistance = settings_.pickupRadius;
  for (const auto& ref : pickups_) {
    ResourcePickup* p = ref.get();
    // A parked pickup (collected, waiting in the pool for reuse) is no longer in the world.
    if (!p || p->PickedUp() || !p->gameObject().activeInHierarchy() || givenUp(p)) continue;
    const Vector3 pos = p->transform().position();
    if (pos.y > kRestingHeight) continue;
    const float d = glm::distance(Flat(pos), at);
    if (d < pickupDistance) {
      pickupDistance = d;
      nearestPickup = p;
    }
  }

  ResourceSource* nearestSource = nullptr;
  float sourceDistance = std::numeric_limits<float>::max();
  for (const auto& ref : sources_) {
    ResourceSource* s = ref.get();
    if (!s || s->Empty() || !s->gameObject().activeInHierarchy() || givenUp(s)) continue;
    const float d = glm::distance(Flat(s->transform().position()), at);
    if (d < sourceDistance) {
      sourceDistance = d;
      nearestSource = s;
    }
  }

  const int32_t ice = Ice();
  int32_t batch = 0;
  BuildingTrigger* site = nullptr;
  Building* building = CheapestFeedableSite(ice, batch, site);
  if (building && givenUp(site)) building = nullptr;
  const int32_t missing = building ? building->resourceCost - building->ResourcesAdded() : 0;

  if (nearestPickup) {
    pickup_ = nearestPickup;
    SetGoal(Goal::Collect);
  } else if (building && (ice >= missing || ice >= settings_.carryEnough || !nearestSource)) {
    site_ = site;
    SetGoal(Goal::Build);
  } else if (nearestSource) {
    source_ = nearestSource;
    SetGoal(Goal::Mine);
  } else {
    SetGoal(Goal::None);
  }
}

void Autoplayer::BeforeFrame() {
  if (--framesToRefresh_ <= 0 || !player_) Refresh();
  Player* player = player_.get();
  if (!player || !player->Inited()) {
    LetGo();
    goal_ = Goal::None;
    (void)screens_.BeforeFrame();
    return;
  }
  // A goal reached or lost is replaced; a pickup that lands nearby interrupts a walk, not a swing.
  if (!KeepGoal(*player)) ChooseGoal(*player);
  Steer(*player);
}

void Autoplayer::Steer(const Player& player) {
  const Vector3 at3 = player.transform().position();
  const Vector2 at = Flat(at3);
  Vector2 target = at;
  float arrive = 0;
  switch (goal_) {
    case Goal::None:
      LetGo();
      return;
    case Goal::Mine: {
      const ResourceSource& s = *source_;
      target = Flat(s.transform().position());
      const float reach = mining_ ? mining_->mineDistance : 1.0f;
      const Vector3 forward = player.transform().forward();
      const Vector2 to = target - at;
      const float d = glm::length(to);
      // Close and facing it: stand still and let the swing work.
      if (d < reach * 0.9f && d > 0 && glm::dot(Flat(forward), to / d) > 0.5f) {
        LetGo();
        lastProgressTime_ = world_.time().time;
        return;
      }
      arrive = 0;
      break;
    }
    case Goal::Collect:
      target = Flat(pickup_->transform().position());
      break;
    case Goal::Build:
      target = Flat(site_->transform().position());
      arrive = kSiteArrival;
      break;
  }

  const Vector2 to = target - at;
  const float distance = glm::length(to);
  const double now = world_.time().time;
  if (distance <= arrive) {
    LetGo();
    lastProgressTime_ = now;
    return;
  }
  if (distance < bestDistance_ - 0.25f) {
    bestDistance_ = distance;
    lastProgressTime_ = now;
  }
  Vector2 direction = distance > 0 ? to / distance : Vector2(0, 1);
  if (now < detourUntil_) {
    direction = Rotate(direction, 75.0f * detourSign_);
  } else if (now - lastProgressTime_ > kStuckSeconds) {
    if (++detours_ > kDetoursBeforeGivingUp) {
      // Something keeps it from this goal (a pickup wedged against the fence): try another.
      engine::Object* goalObject = nullptr;
      if (goal_ == Goal::Mine) goalObject = source_.get();
      if (goal_ == Goal::Collect) goalObject = pickup_.get();
      if (goal_ == Goal::Build) goalObject = site_.get();
      givenUp_ = goalObject;
      givenUpUntil_ = now + kGiveUpSeconds;
      goal_ = Goal::None;
      LetGo();
      return;
    }
    detourSign_ = -detourSign_;
    detourUntil_ = now + kDetourSeconds;
    lastProgressTime_ = now + kDetourSeconds;
    bestDistance_ = distance;
    direction = Rotate(direction, 75.0f * detourSign_);
  }
  DragToward(direction);
}

void Autoplayer::DragToward(Vector2 worldDirection) {
  if (!held_) {
    pointer_.Press(settings_.pressPoint);
    held_ = true;
    return;
  }
  pointer_.MoveTo(settings_.pressPoint + worldDirection * settings_.dragPixels);
}

void Autoplayer::LetGo() {
  if (!held_) return;
  pointer_.Release();
  held_ = false;
}

}  // namespace frostpick::Autoplay
