// Every level the game lists, laid out as a player meets it: each ice source and each building's
// triggers (the site, the door, the menu) stand inside the fenced field and not inside a fence, rock,
// pine, pillar, crevasse or another building, so nothing the level asks for is out of reach. A layout
// edit that slides a source under a rock or a site past the fence fails here, naming level and object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/data/asset_library.h"
#include "engine/physics/collider.h"
#include "game/buildings/building.h"
#include "game/buildings/building_trigger.h"
#include "game/gamestate/levels/level.h"
#include "game/world/resources/resource_source.h"
#include "tests/support/game_scene_test.h"

namespace frostpick {
namespace {

// The walkable field on the ground plane, between the fences' inner faces.
struct Field {
  float minX, maxX, minZ, maxZ;
  bool Holds(const engine::Bounds& b) const {
    return b.min().x >= minX && b.max().x <= maxX && b.min().z >= minZ && b.max().z <= maxZ;
  }
};

bool Within(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::GameObject* g = &object; g; g = g->parent())
    if (g == &root) return true;
  return false;
}

// The ground-plane footprint of `b` holds the point (x, z), shrunk by `inset` on every side.
bool CoversPoint(const engine::Bounds& b, float x, float z, float inset) {
  return x > b.min().x + inset && x < b.max().x - inset && z > b.min().z + inset && z < b.max().z - inset;
}

class LevelLayoutContentTest : public play_scene_testing::GameSceneTest {
 protected:
  std::vector<engine::Asset<Level>> Levels() {
    engine::Asset<LevelCollection> collection = engine::LoadAsset<LevelCollection>("Levels");
    EXPECT_TRUE(collection) << Problems();
    return collection ? collection->levels : std::vector<engine::Asset<Level>>{};
  }

  // The four fences' inner faces; false (with a failure) when a side is missing.
  bool FindField(Field& field) {
    engine::GameObject* north = engine::GameObject::Find("Fence North");
    engine::GameObject* south = engine::GameObject::Find("Fence South");
    engine::GameObject* east = engine::GameObject::Find("Fence East");
    engine::GameObject* west = engine::GameObject::Find("Fence West");
    if (!north || !south || !east || !west) {
      ADD_FAILURE() << "the level has no fence on every side (\"Fence North\", \"Fence South\", \"Fence East\", \"Fence West\")";
      return false;
    }
    auto box = [](engine::GameObject* g) {
      engine::Collider* c = g->GetComponent<engine::Collider>();
      return c ? c->bounds() : engine::Bounds{};
    };
    field = {box(west).max().x, box(east).min().x, box(south).max().z, box(north).min().z};
    return true;
  }

  // Solid, unmoving colliders standing up from the ground: what a player walks around.
  static std::vector<engine::Collider*> Obstacles() {
    std::vector<engine::Collider*> out;
    for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
      if (c->isTrigger() || c->attachedRigidbody() || !c->isActiveAndEnabled()) continue;
      const engine::Bounds b = c->bounds();
      if (b.max().y < 0.1f) continue;  // the ground itself
      out.push_back(c);
    }
    return out;
  }

  // What stands in the way of `what` (its footprint's centre covered), skipping the colliders of `own`.
  static std::string Blocker(const engine::Bounds& what, const engine::GameObject& own,
                             const std::vector<engine::Collider*>& obstacles) {
    for (engine::Collider* c : obstacles) {
      if (Within(c->gameObject(), own)) continue;
      if (CoversPoint(c->bounds(), what.center.x, what.center.z, 0.05f)) return c->gameObject().name();
    }
    return "";
  }
};

TEST_F(LevelLayoutContentTest, EverySourceAndSiteStandsInTheFieldAndInTheOpen) {
  const std::vector<engine::Asset<Level>> levels = Levels();
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) {
    SCOPED_TRACE(level->name() + " (scene " + level->scene + ")");
    world().scenes().LoadScene(level->scene);
    ASSERT_TRUE(world().scenes().GetSceneByName(level->scene)) << Problems();
    Step(2);
    Field field{};
    if (!FindField(field)) continue;
    const std::vector<engine::Collider*> obstacles = Obstacles();

    const std::vector<ResourceSource*> sources = engine::FindObjectsOfType<ResourceSource>();
    EXPECT_FALSE(sources.empty());
    for (ResourceSource* source : sources) {
      const engine::Collider* body = source->GetComponent<engine::Collider>();
      if (!body) {
        ADD_FAILURE() << "the source '" << source->gameObject().name() << "' has no collider";
        continue;
      }
      const engine::Bounds b = body->bounds();
      EXPECT_TRUE(field.Holds(b)) << "the source '" << source->gameObject().name() << "' reaches past the fence";
      const std::string blocker = Blocker(b, source->gameObject(), obstacles);
      EXPECT_EQ(blocker, "") << "the source '" << source->gameObject().name() << "' stands inside '" << blocker << "'";
    }

    // A site still waiting for another building is out of physics, with no bounds: it is not checked.
    for (engine::GameObject* root : world().scenes().GetSceneByName(level->scene)->GetRootGameObjects()) {
      for (BuildingTrigger* trigger : root->GetComponentsInChildren<BuildingTrigger>(true)) {
        const engine::Collider* area = trigger->GetComponent<engine::Collider>();
        if (!area || !area->isActiveAndEnabled()) continue;  // not in physics yet: no bounds to check
        Building* building = trigger->building.get();
        const engine::GameObject& own = building ? building->gameObject() : trigger->gameObject();
        const engine::Bounds b = area->bounds();
        const std::string name = own.name() + "/" + trigger->gameObject().name();
        EXPECT_TRUE(field.Holds(b)) << "the trigger '" << name << "' reaches past the fence";
        const std::string blocker = Blocker(b, own, obstacles);
        EXPECT_EQ(blocker, "") << "the trigger '" << name << "' stands inside '" << blocker << "'";
      }
    }
  }
  EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace frostpick
