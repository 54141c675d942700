#include "game/core/world_state.h"

namespace frostpick::Helpers::world_state_detail {
namespace {

// The last world asked and its registry: a cache, never the state itself. A registry forgets itself here
// when it goes, so a later world made at the same address never finds it.
engine::World* g_lastWorld = nullptr;
Registry* g_lastRegistry = nullptr;

}  // namespace

Registry::~Registry() {
  if (g_lastRegistry == this) {
    g_lastRegistry = nullptr;
    g_lastWorld = nullptr;
  }
  // Out of reach before they go: a state's destructor that reads another (a facade leaving the sink it
  // listens to) finds it gone rather than half destroyed, and one that makes a state makes it anew.
  std::vector<std::unique_ptr<Slot>> going = std::move(slots_);
  slots_.clear();
  for (std::size_t i = made_.size(); i-- > 0;) going[made_[i]].reset();
}

Registry& Registry::Current() {
  engine::World& world = engine::World::Current();
  if (g_lastWorld == &world && g_lastRegistry) return *g_lastRegistry;
  Registry& registry = world.Subsystem<Registry>();
  g_lastWorld = &world;
  g_lastRegistry = &registry;
  return registry;
}

Registry* Registry::Find() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::World& world = engine::World::Current();
  if (g_lastWorld == &world && g_lastRegistry) return g_lastRegistry;
  Registry* registry = world.FindSubsystem<Registry>();
  if (registry) {
    g_lastWorld = &world;
    g_lastRegistry = registry;
  }
  return registry;
}

std::size_t Registry::NextTypeNumber() {
  static std::size_t next = 0;
  return next++;
}

Registry::Slot& Registry::Make(std::size_t number, std::unique_ptr<Slot> slot) {
  if (number >= slots_.size()) slots_.resize(number + 1);
  slots_[number] = std::move(slot);
  made_.push_back(number);
  return *slots_[number];
}

}  // namespace frostpick::Helpers::world_state_detail
