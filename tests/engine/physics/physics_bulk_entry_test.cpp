// Many objects entering physics in one step go into Bullet as one batch (a scene's worth); a few go in
// one by one. Either way they must find what was there before them, each other, and the triggers; and
// leaving with their scene, all at once, they must leave what stays working.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

void Steps(PhysicsWorld& physics, int n) {
  for (int i = 0; i < n; ++i) physics.Step(0.02f);
}

// Stacks of two boxes, ten to a row, 1 m apart, the first rows around the origin.
Vector3 StackAt(int stack) { return {static_cast<float>(stack % 10) - 4.5f, 0, static_cast<float>(stack / 10) - 4.5f}; }

class PhysicsBulkEntryTest : public ::testing::TestWithParam<int> {};

TEST_P(PhysicsBulkEntryTest, BoxesEnteringTogetherLandOnTheGroundAndEachOtherAndTouchTheTriggerThatWasThere) {
  const int stacks = GetParam();
  std::vector<std::string> events;  // outlives the world, whose teardown may still send exits
  TestWorld tw;
  PhysicsWorld& physics = PhysicsWorld::Of(tw.world());
  MakeBox(tw.Create("Ground"), {0, -0.5f, 0}, {60, 1, 60});
  GameObject& site = MakeBox(tw.Create("Site"), {0, 1, 0}, {4, 4, 4}, true);
  site.AddComponent<TriggerProbe>()->log = &events;
  Steps(physics, 5);  // the ground and the site have settled into Bullet's tree of things that stay put

  std::vector<Rigidbody*> bottoms, tops;
  int inSite = 0;
  for (int i = 0; i < stacks; ++i) {
    const Vector3 at = StackAt(i);
    bottoms.push_back(MakeBox(tw.Create("Pickup"), at + Vector3(0, 0.25f, 0), {0.5f, 0.5f, 0.5f}).AddComponent<Rigidbody>());
    tops.push_back(MakeBox(tw.Create("Pickup"), at + Vector3(0, 0.76f, 0), {0.5f, 0.5f, 0.5f}).AddComponent<Rigidbody>());
    inSite += std::abs(at.x) < 2 && std::abs(at.z) < 2 ? 2 : 0;
  }
  Steps(physics, 100);
  for (int i = 0; i < stacks; ++i) {
    ASSERT_NEAR(bottoms[i]->position().y, 0.25f, 0.03f) << "stack " << i << " stands on the ground";
    ASSERT_NEAR(tops[i]->position().y, 0.75f, 0.03f) << "stack " << i << " has its top on its bottom";
  }
  const auto enters = std::count(events.begin(), events.end(), "enter Pickup Default");
  EXPECT_EQ(enters, inSite) << "one enter per box in the site";
  EXPECT_EQ(std::count(events.begin(), events.end(), "exit Pickup Default"), 0);
  EXPECT_EQ(physics.triggerPairCount(), static_cast<size_t>(inSite));

  // One more, later and alone, lands on a stack of the batch.
  Rigidbody& late = *MakeBox(tw.Create("Late"), StackAt(3) + Vector3(0, 2, 0), {0.5f, 0.5f, 0.5f}).AddComponent<Rigidbody>();
  Steps(physics, 100);
  EXPECT_NEAR(late.position().y, 1.25f, 0.04f);
}

// The scene of stacks unloaded, with the ground and the site kept: the site hears every box leave, and
// what stays goes on colliding and triggering (a batch that big rebuilds the broadphase from them).
TEST_P(PhysicsBulkEntryTest, AnUnloadedSceneOfStacksLeavesTheKeptGroundAndTriggerWorking) {
  const int stacks = GetParam();
  std::vector<std::string> events;  // outlives the world, whose teardown may still send exits
  TestWorld tw;
  PhysicsWorld& physics = PhysicsWorld::Of(tw.world());
  GameObject& ground = MakeBox(tw.Create("Ground"), {0, -0.5f, 0}, {60, 1, 60});
  GameObject& site = MakeBox(tw.Create("Site"), {0, 1, 0}, {4, 4, 4}, true);
  site.AddComponent<TriggerProbe>()->log = &events;
  tw.world().scenes().DontDestroyOnLoad(ground);
  tw.world().scenes().DontDestroyOnLoad(site);
  int inSite = 0;
  tw.world().scenes().RegisterScene("Stacks", [&](Scene& scene) {
    for (int i = 0; i < stacks; ++i) {
      const Vector3 at = StackAt(i);
      for (float y : {0.25f, 0.76f})
        MakeBox(scene.CreateRoot("Pickup"), at + Vector3(0, y, 0), {0.5f, 0.5f, 0.5f}).AddComponent<Rigidbody>();
      inSite += std::abs(at.x) < 2 && std::abs(at.z) < 2 ? 2 : 0;
    }
  });
  tw.world().scenes().RegisterScene("Empty", [](Scene&) {});
  tw.world().scenes().LoadScene("Stacks");
  Steps(physics, 20);
  ASSERT_EQ(physics.triggerPairCount(), static_cast<size_t>(inSite));

  events.clear();
  tw.world().scenes().LoadScene("Empty");
  Steps(physics, 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "exit Pickup Default"), inSite);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.triggerPairCount(), 0u);

  events.clear();
  Rigidbody& late = *MakeBox(tw.Create("Late"), {0.5f, 3, 0.5f}, {0.5f, 0.5f, 0.5f}).AddComponent<Rigidbody>();
  Steps(physics, 100);
  EXPECT_NEAR(late.position().y, 0.25f, 0.03f) << "lands on the kept ground";
  EXPECT_EQ(std::count(events.begin(), events.end(), "enter Late Default"), 1);
}

// 40 stacks (80 bodies) go in and out one by one; 200 stacks (400 bodies) as a batch.
INSTANTIATE_TEST_SUITE_P(FewOrMany, PhysicsBulkEntryTest, ::testing::Values(40, 200));

}  // namespace
}  // namespace engine::testing
