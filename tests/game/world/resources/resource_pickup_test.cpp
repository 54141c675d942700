/*
 * Drives one pickup from the first touch to its disappearance in a world that advances only when a
 * test steps it. A collider on the player layer enters the trigger, the rucksack is credited at
 * once, and the block then flies to the avatar and is destroyed. A second listener on the bus
 * records the posted messages, so a test can tell one credit from two. The pickups are made
 * straight from the template with no spawner around, so none is kept for reuse.
 */
#include "game/world/resources/resource_pickup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/find.h"
#include "engine/data/instantiate.h"
#include "engine/physics/collider.h"
#include "game/world/resources/resource_picked_up.h"
#include "tests/game/world/resources/pickup_fixture.h"

namespace frostpick {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using GameMessages::ResourcePickedUp;
using Helpers::Mediator;
using Helpers::MediatorCallback;

// Follows one pickup after the tweens of each frame: where it was, where the avatar was.
class FlightWatch : public engine::MonoBehaviour {
 public:
  // A Ref reads as false once its object is destroyed, and LateUpdate relies on that to stop
  // sampling.
  Ref<GameObject> pickup;
  Ref<GameObject> avatar;
  // Both lists grow together, one entry a frame, so equal indexes mean the same frame.
  std::vector<Vector3> pickupAt, avatarAt;
  void LateUpdate() override {
    if (!pickup || !avatar) return;
    pickupAt.push_back(pickup->transform().position());
    avatarAt.push_back(avatar->transform().position());
  }
};

class ResourcePickupTest : public pickup_testing::PickupWorldTest {
 protected:
  std::vector<ResourcePickedUp> posted;

  void SetUp() override {
    // The base goes first because it creates the mediator that Find() returns here.
    PickupWorldTest::SetUp();
    Mediator::Find()->Subscribe(
        MediatorCallback<ResourcePickedUp>([this](const ResourcePickedUp& m) { posted.push_back(m); }));
  }
  // A pickup resting at `at` without gravity, so only the avatar moves it.
  GameObject& Pickup(const Vector3& at) {
    GameObject& g = engine::Instantiate(*pickupPrefab, at, engine::IdentityRotation());
    g.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    return g;
  }
};

TEST_F(ResourcePickupTest, TwoCollidersOfTheAvatarEnteringInOneStepCreditItOnce) {
  GameObject& pickup = Pickup({0, 0, 0});
  // The centres are 0.3 apart and the trigger and avatar radii add up to 1.0, so they overlap from
  // the first step.
  GameObject& avatar = Avatar({0.3f, 0, 0});
  GameObject& hand = Create("Hand", &avatar.transform());
  hand.SetLayer(pickup_testing::kPlayerLayer);
  hand.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
  const Ref<GameObject> alive(&pickup);

  tw.StepSeconds(1.0);

  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].type, ResourceType::ICEBLOCK);
  EXPECT_EQ(posted[0].amount, 10);
  EXPECT_EQ(Ice(), 10);
  EXPECT_FALSE(alive) << "the pickup is gone once it has flown in";
}

TEST_F(ResourcePickupTest, CollidersOnOtherLayersAreIgnoredAndTheAvatarStillCollects) {
  GameObject& pickup = Pickup({0, 0, 0});
  GameObject& crate = Create("Crate");  // Default layer, overlapping (a volume, so it doesn't push)
  auto* volume = crate.AddComponent<engine::SphereCollider>();
  volume->SetRadius(1.0f);
  volume->SetIsTrigger(true);
  tw.StepSeconds(0.5);
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(pickup.GetComponent<ResourcePickup>()->PickedUp());
  EXPECT_EQ(pickup.transform().position(), Vector3(0, 0, 0));

  // 0.5 away against a reach of 0.5 + 0.5, so this one touches without moving.
  Avatar({0, 0, 0.5f});
  tw.StepSeconds(0.5);
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_EQ(Ice(), 10);
}

TEST_F(ResourcePickupTest, ATouchCreditsAtOnceAndTheBlockFollowsTheRunningAvatarForThreeTenths) {
  const float dt = 1.0f / 60.0f, speed = 4.0f;  // units per second along +x
  GameObject& pickup = Pickup({0, 0, 0});
  GameObject& avatar = Avatar({-2, 0, 0});
  auto* watch = Create("Watch").AddComponent<FlightWatch>();
  watch->pickup.Reset(&pickup);
  watch->avatar.Reset(&avatar);
  const Ref<GameObject> alive(&pickup);

  int touchFrame = -1, goneFrame = -1;
  // The avatar covers 4/60 of a unit a frame and touches once it is within 1.0 of the pickup,
  // after about 15 frames from x = -2. The limit of 120 frames only keeps a pickup that never
  // vanishes from looping forever.
  for (int frame = 0; frame < 120 && goneFrame < 0; ++frame) {
    avatar.transform().SetPosition(avatar.transform().position() + Vector3(speed * dt, 0, 0));
    Step(1, dt);
    if (touchFrame < 0 && Ice() == 10) {
      touchFrame = frame;
      EXPECT_TRUE(alive) << "credited at the touch, before the flight";
    }
    if (!alive) goneFrame = frame;
  }
  ASSERT_GE(touchFrame, 0);
  ASSERT_GE(goneFrame, 0);
  // 0.3 s at 60 frames a second: 18 frames, give or take the frame it started in.
  EXPECT_NEAR((goneFrame - touchFrame) * dt, ResourcePickup::kFlightSeconds, 2 * dt);
  // On its last frame it sits exactly where the avatar was, though the avatar kept running.
  ASSERT_FALSE(watch->pickupAt.empty());
  // Sampling ends with the pickup, so the last entries are from the last frame in which it still
  // existed.
  EXPECT_EQ(watch->pickupAt.back(), watch->avatarAt.back());
  // Frame numbers index the samples because the watch is set before the loop. About 17 or 18
  // frames of 4/60 give roughly 1.1 to 1.2 units, just over the 1.0 asked for.
  EXPECT_GT(watch->avatarAt.back().x, watch->avatarAt[static_cast<size_t>(touchFrame)].x + 1.0f);
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_EQ(Ice(), 10);
}

TEST_F(ResourcePickupTest, AnAvatarDestroyedMidFlightLeavesTheBlockToFinishItsFlight) {
  GameObject& pickup = Pickup({0, 0, 0});
  GameObject& avatar = Avatar({0.6f, 0, 0});
  const Ref<GameObject> alive(&pickup);
  while (Ice() == 0) Step();
  // The credit has just arrived, so the flight has barely begun when its target goes away.
  engine::Object::Destroy(&avatar);
  tw.StepSeconds(0.5);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Ice(), 10);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(ResourcePickupTest, AFlyingBlockNoLongerPushesTheAvatarNorFalls) {
  GameObject& pickup = Pickup({0, 2, 0});
  pickup.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
  // 0.6 between the centres is less than 0.5 + 0.2, so the solid box overlaps the avatar too, not
  // just the trigger.
  Avatar({0, 2.6f, 0});
  while (Ice() == 0) Step();
  EXPECT_TRUE(pickup.GetComponent<engine::Rigidbody>()->isKinematic());
  for (engine::Collider* c : pickup.GetComponentsInChildren<engine::Collider>())
    EXPECT_EQ(c->enabled(), c->isTrigger()) << "solid colliders are off, the trigger stays";
}

}  // namespace

}  // namespace frostpick
