// The physics step only re-poses and re-tests what moved. These cases are the ways something can move
// without the step's own bookkeeping noticing it directly: each must still carry its trigger along.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/find.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class MovedOnlyTest : public WorldTest {
 protected:
  void SetUp() override { Layers::SetName(kPlayerLayer, "Player"); }
  void TearDown() override {
    // The world outlives `events`: probes still in it (a keep-alive one) must not write there.
    for (TriggerProbe* p : FindObjectsOfType<TriggerProbe>()) p->log = nullptr;
    Layers::Reset();
  }
  PhysicsWorld& physics() { return PhysicsWorld::Of(world()); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) physics().Step(0.02f);
  }
  GameObject& Site(const Vector3& at) {
    GameObject& g = MakeBox(Create("Site"), at, {2, 2, 2}, true);
    auto* p = g.AddComponent<TriggerProbe>();
    p->log = &events;
    p->label = "site ";
    return g;
  }
  // A body that does not fall, with a small solid ball.
  Rigidbody& Ball(const Vector3& at, bool kinematic) {
    GameObject& g = Create("Ball");
    g.transform().SetPosition(at);
    g.AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rb = g.AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetIsKinematic(kinematic);
    return *rb;
  }
  std::vector<std::string> events;
};

// A kinematic body is never moved by the simulation, so it is not among the bodies the simulation
// reports: teleported through the Rigidbody, through its transform, or through a parent's transform,
// its collider must follow all the same.
TEST_F(MovedOnlyTest, AKinematicBodyMovedByCodeTakesItsColliderIntoATrigger) {
  struct Case {
    const char* how;
    void (*move)(Rigidbody&, float x);
  };
  const Case cases[] = {
      {"Rigidbody::SetPosition", [](Rigidbody& rb, float x) { rb.SetPosition({x, 0, 0}); }},
      {"transform", [](Rigidbody& rb, float x) { rb.transform().SetPosition({x, 0, 0}); }},
      {"MovePosition", [](Rigidbody& rb, float x) { rb.MovePosition({x, 0, 0}); }},
  };
  float at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    at += 100;  // each case far from the others
    Site({at + 10, 0, 0});
    Rigidbody& ball = Ball({at, 0, 0}, true);
    Steps(3);  // settled: nothing of the ball is awake any more
    events.clear();
    c.move(ball, at + 10);
    Steps(1);
    // The earlier cases' pairs stand on (their stays); this one's enter is the only enter.
    EXPECT_EQ(std::count(events.begin(), events.end(), "site enter Ball Default"), 1);
  }
}

// The parent moves, the body's object does not write its own transform.
TEST_F(MovedOnlyTest, ABodyUnderAMovedParentFollowsIt) {
  Site({10, 0, 0});
  GameObject& carrier = Create("Carrier");
  GameObject& g = Create("Ball", &carrier.transform());
  g.AddComponent<SphereCollider>()->SetRadius(0.25f);
  g.AddComponent<Rigidbody>()->SetIsKinematic(true);
  Steps(3);
  carrier.transform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_THAT(events, ElementsAre("site enter Ball Default"));
}

// A trigger on a child of a sleeping body, moved on the body: the body does not move, its trigger does.
TEST_F(MovedOnlyTest, ATriggerMovedOnASleepingBodyIsTestedWhereItIsNow) {
  GameObject& wall = MakeBox(Create("Wall"), {10, 0, 0}, {2, 2, 2});
  auto* probe = wall.AddComponent<TriggerProbe>();
  probe->log = &events;
  probe->label = "wall ";
  Rigidbody& ball = Ball({0, 0, 0}, false);
  GameObject& reach = Create("Reach", &ball.transform());
  reach.AddComponent<SphereCollider>()->SetRadius(0.5f);
  reach.GetComponent<SphereCollider>()->SetIsTrigger(true);
  Steps(200);
  ASSERT_TRUE(ball.IsSleeping());
  reach.transform().SetLocalPosition({10, 0, 0});
  Steps(1);
  EXPECT_THAT(events, ElementsAre("wall enter Reach Default"));
  // Nothing moves any more: the pair stands, step after step, without being tested again.
  events.clear();
  Steps(3);
  EXPECT_THAT(events, ElementsAre("wall stay Reach Default", "wall stay Reach Default", "wall stay Reach Default"));
  events.clear();
  reach.transform().SetLocalPosition({0, 0, 0});
  Steps(1);
  EXPECT_THAT(events, ElementsAre("wall exit Reach Default"));
}

// A scene torn down leaves Bullet in one batch: what stays (here a keep-alive trigger) hears the exit
// of what leaves, and steps on without it.
TEST_F(MovedOnlyTest, AnUnloadedSceneLeavesAndTheKeptSideHearsTheExit) {
  GameObject& site = Site({0, 0, 0});
  world().scenes().DontDestroyOnLoad(site);
  world().scenes().RegisterScene("Level", [](Scene& scene) {
    for (int i = 0; i < 50; ++i) {
      GameObject& g = scene.CreateRoot("Crate");
      g.transform().SetPosition({0.1f * static_cast<float>(i % 5), 0, 0});
      g.AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
      g.AddComponent<Rigidbody>()->SetUseGravity(false);
    }
  });
  world().scenes().RegisterScene("Empty", [](Scene&) {});
  world().scenes().LoadScene("Level");
  Steps(2);
  EXPECT_EQ(physics().bodyCount(), 50u);
  events.clear();
  world().scenes().LoadScene("Empty");
  EXPECT_EQ(events.size(), 50u);
  EXPECT_THAT(events, Contains("site exit Crate Default"));
  EXPECT_EQ(physics().bodyCount(), 0u);
  events.clear();
  Steps(2);
  EXPECT_TRUE(events.empty());
  // And the world goes on: a new body is simulated and triggers as before.
  Ball({0, 0, 0}, false);
  Steps(1);
  EXPECT_THAT(events, ElementsAre("site enter Ball Default"));
}

}  // namespace
}  // namespace engine::testing
