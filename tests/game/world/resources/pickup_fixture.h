#pragma once
// A small play world for the pickup tests: the bus, a rucksack, the "Player" layer, an avatar and an
// ice-block pickup template loaded from prefab text like the game's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/data/internal/scene_file.h"
#include "engine/data/prefab.h"
#include "engine/data/prefab_library.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/core/mediator.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/support/test_world.h"

namespace frostpick::pickup_testing {

inline constexpr int kPlayerLayer = 8;

// The template as a designer writes it: a body, a solid block and a larger trigger around it.
inline constexpr const char* kIceblockPickupPrefab = R"({
  "name": "IceblockPickup",
  "components": [
    { "type": "Rigidbody", "fields": { "mass": 1 } },
    { "type": "BoxCollider", "fields": { "size": { "x": 0.4, "y": 0.4, "z": 0.4 } } },
    { "type": "SphereCollider", "fields": { "radius": 0.5, "isTrigger": true } },
    { "type": "ResourcePickup", "fields": { "resourceAmount": 10 } }
  ]
})";

class PickupWorldTest : public engine::testing::WorldTest {
 protected:
  RucksackController* rucksack = nullptr;
  std::unique_ptr<engine::GameObject> templateRoot;
  engine::Prefab pickupPrefab;

  void SetUp() override {
    engine::Layers::SetName(kPlayerLayer, "Player");
    engine::Random::InitState(1234);
    Create("Mediator").AddComponent<Helpers::Mediator>();
    rucksack = Create("Rucksack").AddComponent<RucksackController>();
    engine::LoadedTrees trees = engine::LoadContentText(kIceblockPickupPrefab, "IceblockPickup.json",
                                                        engine::ContentFileKind::Prefab,
                                                        engine::PrefabLibrary::Current());
    ASSERT_FALSE(trees.error) << trees.error->Text();
    ASSERT_EQ(trees.roots.size(), 1u);
    templateRoot = std::move(trees.roots.front());
    pickupPrefab = engine::Prefab("IceblockPickup", *templateRoot);
    Step();  // rucksack starts: subscribed to pickups
  }
  void TearDown() override { engine::Layers::Reset(); }

  int32_t Ice() const { return rucksack->GetResourceAmount(ResourceType::ICEBLOCK); }

  // A static solid sphere on the "Player" layer (static colliders follow their transform each step).
  engine::GameObject& Avatar(const engine::Vector3& at, float radius = 0.5f, const char* name = "Avatar") {
    engine::GameObject& g = Create(name);
    g.SetLayer(kPlayerLayer);
    g.transform().SetPosition(at);
    g.AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return g;
  }
  // A ground slab whose top is at y = 0.
  void Ground() {
    engine::GameObject& g = Create("Ground");
    g.transform().SetPosition({0, -0.5f, 0});
    g.AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  }
};

}  // namespace frostpick::pickup_testing
