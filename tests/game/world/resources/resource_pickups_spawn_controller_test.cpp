/*
 * Follows ice from a mined amount to the rucksack: a mined unit becomes one thrown pickup, a touch
 * turns it into ten ice, and the used object goes back to the spawner, switched off, until a later
 * spawn takes it out again. Setup order matters: the mediator and rucksack come first, then the
 * spawner gets its template and one step to subscribe. The tests reach the spawner by direct
 * calls, by a message on the bus and by a hit on a source.
 */
#include "game/world/resources/resource_pickups_spawn_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/find.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/errors.h"
#include "game/world/resources/resource_pickup.h"
#include "tests/game/world/resources/pickup_fixture.h"

#include "game/world/resources/resource_source.h"

namespace frostpick {

namespace {

using engine::GameObject;
using engine::Vector3;

class SpawnControllerTest : public pickup_testing::PickupWorldTest {
 protected:
  ResourcePickupsSpawnController* spawner = nullptr;

  void SetUp() override {
    PickupWorldTest::SetUp();
    spawner = Create("Pickups").AddComponent<ResourcePickupsSpawnController>();
    spawner->SetIceblockPickupPrefab(pickupPrefab);
    Step();  // starts: subscribed to mined resources
  }
  // Finds active pickups only, so parked ones are missing here and have to be counted with
  // ParkedCount().
  static std::vector<ResourcePickup*> Pickups() { return engine::FindObjectsOfType<ResourcePickup>(); }
  // Lets the avatar collect everything lying around the origin, then takes it away again.
  void CollectAtOrigin() {
    // Radius 2 around y = 0.5 takes in fresh pickups, which appear at y = 1, as well as those that
    // have dropped to the ground. If the avatar stayed, it would also collect whatever a test
    // spawns here next.
    GameObject& avatar = Avatar({0, 0.5f, 0}, 2.0f);
    tw.StepSeconds(1.0);
    engine::Object::Destroy(&avatar);
    Step();
  }
};

TEST_F(SpawnControllerTest, EveryMinedUnitBecomesAPickupAboveTheSourceThrownItsOwnWay) {
  const Vector3 source(3, 0, -2);
  spawner->SpawnPickups(ResourceType::ICEBLOCK, source, 3);

  // No step has run since the spawn, so gravity has not yet changed the positions and velocities
  // read below.
  const std::vector<ResourcePickup*> pickups = Pickups();
  ASSERT_EQ(pickups.size(), 3u) << "all at once, in the same call";
  for (size_t i = 0; i < pickups.size(); ++i) {
    const engine::Transform& t = pickups[i]->transform();
    EXPECT_EQ(t.position(), source + Vector3(0, 1, 0));
    const Vector3 v = pickups[i]->GetComponent<engine::Rigidbody>()->velocity();
    // An impulse of 0.7 N·s on 1 kg, in the ground plane.
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_NEAR(glm::length(Vector3(v.x, 0, v.z)), 0.7f, 1e-4f);
    // Compares each pickup with the earlier ones, so three pickups give the pairs 1-0, 2-0 and
    // 2-1. The fixture seeds the random generator, which keeps the outcome repeatable.
    for (size_t j = 0; j < i; ++j) {
      const engine::Transform& other = pickups[j]->transform();
      // A quaternion and its negative are the same rotation, hence the absolute value; a dot
      // product of 1 would mean equal rotations.
      EXPECT_GT(1.0f - std::abs(glm::dot(t.rotation(), other.rotation())), 1e-4f) << "own rotation";
      EXPECT_NE(pickups[i]->GetComponent<engine::Rigidbody>()->velocity(),
                pickups[j]->GetComponent<engine::Rigidbody>()->velocity())
          << "own direction";
    }
  }
}

TEST_F(SpawnControllerTest, OnlyIceSourcesAndPositiveAmountsSpawn) {
  EXPECT_THROW(spawner->SpawnPickups(ResourceType::GOLD, Vector3(0), 3), Helpers::InvalidOperationError);
  EXPECT_TRUE(Pickups().empty());
  // Unlike a wrong resource type, an amount of zero or less is no error: nothing is thrown,
  // spawned or logged.
  for (int32_t amount : {0, -1, -1000}) {
    spawner->SpawnPickups(ResourceType::ICEBLOCK, Vector3(0), amount);
    EXPECT_TRUE(Pickups().empty()) << amount;
  }
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(SpawnControllerTest, WithoutATemplateItSaysWhichObjectLacksOne) {
  spawner->SetIceblockPickupPrefab({});
  spawner->SpawnPickups(ResourceType::ICEBLOCK, Vector3(0), 2);
  EXPECT_TRUE(Pickups().empty());
  // The message has to carry the name SetUp gave the spawner's object, with a $ in front.
  EXPECT_TRUE(log().ContainsSubstring(engine::LogLevel::Error, "$Pickups"));
}

TEST_F(SpawnControllerTest, OneMinedUnitWithTheDefaultTemplateAddsTenIceBlocks) {
  Ground();
  // The pickup appears at (0, 1, 0), about 0.71 from this centre and within the reach of 0.5 +
  // 0.5, so it is touched wherever it is thrown.
  Avatar({0.5f, 0.5f, 0}, 0.5f);
  spawner->SpawnPickups(ResourceType::ICEBLOCK, Vector3(0), 1);
  tw.StepSeconds(2.0);
  EXPECT_EQ(Ice(), 10);
  EXPECT_TRUE(Pickups().empty());
}

TEST_F(SpawnControllerTest, ThrownPickupsFanOutAndComeToRestOnTheGround) {
  Ground();
  spawner->SpawnPickups(ResourceType::ICEBLOCK, Vector3(0), 6);
  tw.StepSeconds(3.0);
  const std::vector<ResourcePickup*> pickups = Pickups();
  ASSERT_EQ(pickups.size(), 6u);
  for (ResourcePickup* p : pickups) {
    const Vector3 at = p->transform().position();
    // The block is 0.4 on a side, so lying flat its centre is 0.2 above the ground.
    EXPECT_GT(at.y, 0.0f) << "on the ground, not through it";
    EXPECT_LT(at.y, 0.5f);
    EXPECT_GT(glm::length(Vector3(at.x, 0, at.z)), 0.05f) << "moved away from under the source";
  }
}

TEST_F(SpawnControllerTest, ResourceMinedOnTheBusSpawnsAtTheSource) {
  GameObject& ice = Create("Ice");
  ice.transform().SetPosition({5, 0, 5});
  auto* source = ice.AddComponent<ResourceSource>();
  // The bus delivers inside the call, so the pickups exist without a step.
  Helpers::Mediator::PostInScene(GameMessages::ResourceMined(source, 2));
  const std::vector<ResourcePickup*> pickups = Pickups();
  ASSERT_EQ(pickups.size(), 2u);
  EXPECT_EQ(pickups[0]->transform().position(), Vector3(5, 1, 5));

  source->type = ResourceType::GOLD;
  // The spawner's exception passes through the bus to whoever posted the message.
  EXPECT_THROW(Helpers::Mediator::PostInScene(GameMessages::ResourceMined(source, 2)),
               Helpers::InvalidOperationError);
  EXPECT_EQ(Pickups().size(), 2u);
}

TEST_F(SpawnControllerTest, AHitOnAnIceSourceEndsAsTenBlocksPerUnitInTheRucksack) {
  Ground();
  GameObject& ice = Create("Ice");
  auto* source = ice.AddComponent<ResourceSource>();
  Step();  // the source fills up
  // Three units make three pickups at once, and at ten ice each they end as the 30 checked below.
  source->Mine(3.0f);
  ASSERT_EQ(Pickups().size(), 3u);
  EXPECT_EQ(Ice(), 0) << "nothing is credited before the avatar touches the blocks";
  Avatar({0, 0.5f, 0}, 2.0f);
  tw.StepSeconds(2.0);
  EXPECT_EQ(Ice(), 30);
  EXPECT_TRUE(Pickups().empty());
}

TEST_F(SpawnControllerTest, ACollectedPickupIsParkedAndComesBackAsAFreshOne) {
  Ground();
  spawner->SpawnPickups(ResourceType::ICEBLOCK, Vector3(0), 1);
  // Kept to prove later that the second spawn hands out this very object and not a new copy.
  const engine::Ref<GameObject> first(&Pickups().at(0)->gameObject());
  CollectAtOrigin();
  ASSERT_EQ(Ice(), 10);
  ASSERT_TRUE(first) << "parked, not destroyed";
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(Pickups().empty()) << "a parked pickup is not in the world";
  EXPECT_EQ(spawner->ParkedCount(), 1);

  const Vector3 source(5, 0, 5);
  spawner->SpawnPickups(ResourceType::ICEBLOCK, source, 1);
  const std::vector<ResourcePickup*> pickups = Pickups();
  ASSERT_EQ(pickups.size(), 1u);
  ResourcePickup& reused = *pickups[0];
  ASSERT_EQ(&reused.gameObject(), first.get());
  EXPECT_EQ(spawner->ParkedCount(), 0);
  EXPECT_FALSE(reused.PickedUp());
  EXPECT_EQ(reused.transform().position(), source + Vector3(0, 1, 0));
  // A tween left over from the first flight would go on moving the reused block.
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0) << "its flight is over for good";
  auto* body = reused.GetComponent<engine::Rigidbody>();
  // The flight made the body kinematic and switched its solid collider off; unless both are
  // undone, the block could be neither thrown nor stopped by the ground.
  EXPECT_FALSE(body->isKinematic());
  const Vector3 v = body->velocity();
  EXPECT_FLOAT_EQ(v.y, 0.0f) << "thrown from rest, like a new copy";
  EXPECT_NEAR(glm::length(v), 0.7f, 1e-4f);
  for (engine::Collider* c : reused.gameObject().GetComponentsInChildren<engine::Collider>())
    EXPECT_TRUE(c->enabled()) << "solid and trigger colliders both on again";

  tw.StepSeconds(1.5);
  EXPECT_TRUE(first->activeSelf()) << "nobody touched it";
  EXPECT_LT(reused.transform().position().y, 0.5f) << "it fell to the ground as a dynamic body";
  EXPECT_GT(reused.transform().position().y, 0.0f);
  // Placed where the block came to rest, so a second touch shows that the picked-up state was
  // really cleared.
  Avatar(reused.transform().position() + Vector3(0, 0.2f, 0), 1.0f);
  tw.StepSeconds(1.0);
  EXPECT_EQ(Ice(), 20) << "credited once more, once";
  EXPECT_TRUE(Pickups().empty());
  EXPECT_EQ(spawner->ParkedCount(), 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(SpawnControllerTest, WithTheSpawnerGoneNoPickupIsLeftBehind) {
  Ground();
  spawner->SpawnPickups(ResourceType::ICEBLOCK, Vector3(0), 2);
  CollectAtOrigin();
  ASSERT_EQ(spawner->ParkedCount(), 2);
  // Takes one of the two parked pickups, leaving one parked and one about to fly, so both states
  // are present when the spawner goes.
  spawner->SpawnPickups(ResourceType::ICEBLOCK, Vector3(0), 1);
  const engine::Ref<GameObject> flying(&Pickups().at(0)->gameObject());
  ASSERT_EQ(spawner->ParkedCount(), 1);
  // 20 ice are already in, so reaching 30 means the third pickup was just touched and is in
  // flight.
  Avatar({0, 0.5f, 0}, 2.0f);
  while (Ice() < 30) Step();

  engine::Object::Destroy(&spawner->gameObject());
  tw.StepSeconds(1.0);
  EXPECT_FALSE(flying) << "its flight ended with nowhere to go back to";
  int left = 0;
  // Walks the scene roots because Pickups() would miss a parked pickup that had been left behind.
  engine::World::Current().scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const auto& root : scene.roots())
      if (root->GetComponent<ResourcePickup>()) ++left;
  });
  EXPECT_EQ(left, 0) << "parked ones are destroyed with their spawner";
  EXPECT_EQ(Ice(), 30);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

}  // namespace

}  // namespace frostpick
