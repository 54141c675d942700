// Many objects entering physics in one step go into Bullet as one batch (a scene's worth); a few go in
// one by one. Either way they must find what was there before them, each other, and the triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
  TestWorld tw;
  PhysicsWorld& physics = PhysicsWorld::Of(tw.world());
  MakeBox(tw.Create("Ground"), {0, -0.5f, 0}, {60, 1, 60});
  std::vector<std::string> events;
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

// 40 stacks (80 bodies) go in one by one; 200 stacks (400 bodies) go in as a batch.
INSTANTIATE_TEST_SUITE_P(FewOrMany, PhysicsBulkEntryTest, ::testing::Values(40, 200));

}  // namespace
}  // namespace engine::testing
