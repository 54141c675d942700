/*
 * Keeps a list of enabled lights for each world, so drawing code can walk it directly. Lights join
 * and leave through World::Current(), so their own world must be current when they are enabled or
 * disabled.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/reflection.h"

namespace engine {
namespace {

struct LightList final : WorldSubsystem {
  std::vector<Light*> live;
};

}  // namespace

void Light::Reflect(Fields<Light>& f) {
  f.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("shadows", &Light::shadows);
}

Vector3 Light::direction() const { return gameObject().transform().forward(); }

const std::vector<Light*>& Light::All() { return All(World::Current()); }

const std::vector<Light*>& Light::All(World& world) { return world.Subsystem<LightList>().live; }

// Appends, so a light switched off and on again moves to the end.
void Light::OnEnable() { World::Current().Subsystem<LightList>().live.push_back(this); }

void Light::OnDisable() {
  auto& live = World::Current().Subsystem<LightList>().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace engine
