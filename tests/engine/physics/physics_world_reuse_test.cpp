// Bodies and colliders switched off and on again (pooled objects) come back as good as new ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class PhysicsReuseTest : public WorldTest {
 protected:
  PhysicsWorld& physics() { return PhysicsWorld::Of(world()); }
  // The top face is at y = 0, so an upright unit box from Body() rests with its centre at y = 0.5.
  void Ground() { MakeBox(Create("Ground"), {0, -0.5f, 0}, {40, 1, 40}); }
  Rigidbody& Body(const char* name, const Vector3& at) {
    GameObject& g = MakeBox(Create(name), at, vec::one);
    return *g.AddComponent<Rigidbody>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) physics().Step(0.02f);
  }
};

TEST_F(PhysicsReuseTest, ABodySwitchedOffAtRestFallsAgainLikeANewOneWhenBackInTheAir) {
  Ground();
  Rigidbody& reused = Body("Reused", {0, 0.5f, 0});
  Steps(50);  // resting on the ground, with contacts
  reused.gameObject().SetActive(false);
  EXPECT_EQ(physics().bodyCount(), 0u);
  Steps(5);
  // Moved while out of physics, so the body has to re-enter at the new pose, without the contacts
  // and rest state it had on the ground.
  reused.transform().SetPosition({0, 3, 0});
  reused.gameObject().SetActive(true);
  // A never-used twin at the same height serves as the reference. It stands 6 m to the side so
  // that the two boxes cannot touch.
  Rigidbody& fresh = Body("Fresh", {6, 3, 0});
  EXPECT_EQ(physics().bodyCount(), 2u);

  for (int i = 0; i < 30; ++i) {
    Steps(1);
    ASSERT_NEAR(reused.position().y, fresh.position().y, 1e-4f) << "step " << i;
  }
  EXPECT_LT(reused.position().y, 2.0f) << "no contact with the ground it left holds it up";
  Steps(150);
  EXPECT_NEAR(reused.position().y, 0.5f, 0.03f) << "and it lands on the ground again";
  EXPECT_NEAR(reused.position().x, 0.0f, 0.01f);
}

TEST_F(PhysicsReuseTest, VelocityIsKeptWhileSwitchedOffAndForcesAreNot) {
  Rigidbody& body = Body("Body", {0, 10, 0});
  // With gravity off, only the pending force could give the body a vertical velocity, so a y
  // velocity near 0 shows that the force was dropped.
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  body.AddForce({0, 500, 0});  // pending for the next step, lost with the switch-off
  body.gameObject().SetActive(false);
  body.gameObject().SetActive(true);
  Steps(10);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 1e-5f);
  // Ten steps of 0.02 s at 1 m/s make 0.2 m.
  EXPECT_NEAR(body.position().x, 0.2f, 1e-4f);
}

TEST_F(PhysicsReuseTest, ATriggerSeesAReusedBodyWhereItIsNowNotWhereItWas) {
  std::vector<std::string> events;
  GameObject& site = MakeBox(Create("Site"), {0, 0, 0}, {2, 2, 2}, true);
  auto* probe = site.AddComponent<TriggerProbe>();
  probe->log = &events;
  Rigidbody& body = Body("Body", {0, 0, 0});
  body.SetUseGravity(false);
  Steps(1);
  EXPECT_THAT(events, ElementsAre("enter Body Default"));
  events.clear();

  body.gameObject().SetActive(false);
  // No step has run since the switch-off: the exit is sent from within SetActive(false).
  EXPECT_THAT(events, ElementsAre("exit Body Default"));
  events.clear();
  body.transform().SetPosition({10, 0, 0});
  body.gameObject().SetActive(true);
  Steps(3);
  EXPECT_TRUE(events.empty()) << "back far from the site";

  // The site spans -1 to 1 on each axis, so x = 0.5 overlaps it and x = 10 does not. One step at
  // each place gives one enter and one exit, as for a body that was never off.
  body.SetPosition({0.5f, 0, 0});
  Steps(1);
  body.SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_THAT(events, ElementsAre("enter Body Default", "exit Body Default"));
  EXPECT_EQ(physics().triggerPairCount(), 0u);
}

TEST_F(PhysicsReuseTest, KinematicThereAndBackKeepsThePoseAndTheRulesOfEachMode) {
  Ground();
  // The wall fills x from 1.75 to 2.25 and stands between the body at x = 0 and the target at x =
  // 4.
  MakeBox(Create("Wall"), {2, 4, 0}, {0.5f, 8, 4});
  Rigidbody& body = Body("Body", {0, 3, 0});
  Steps(10);
  const Vector3 before = body.position();

  // Ten steps of falling have left a downward speed; it is cleared so that the later height checks
  // concern the mode alone.
  body.SetVelocity(Vector3(0.0f));
  body.SetIsKinematic(true);
  EXPECT_EQ(body.position(), before) << "the flip itself does not move it";
  Steps(20);
  EXPECT_NEAR(body.position().y, before.y, 1e-5f) << "gravity leaves a kinematic body alone";
  body.MovePosition({4, before.y, 0});
  Steps(1);
  EXPECT_NEAR(body.position().x, 4.0f, 1e-4f) << "a kinematic move goes through the wall";
  Steps(1);  // standing still: the velocity of the move is gone

  body.SetIsKinematic(false);
  EXPECT_NEAR(body.position().x, 4.0f, 1e-4f);
  Steps(200);
  EXPECT_NEAR(body.position().y, 0.5f, 0.03f) << "dynamic again: falls and the ground stops it";
  for (int i = 0; i < 30; ++i) {
    // Each target is 0.1 m from where the body is now, so 30 free moves would take it from x = 4
    // to about 1. The wall's face at 2.25 and the box's half width of 0.5 hold it near 2.75.
    body.MovePosition(body.position() - Vector3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_GT(body.position().x, 2.0f) << "and the wall stops a dynamic move";
}

TEST_F(PhysicsReuseTest, SizesChangedWhileSwitchedOffAreUsedWhenItComesBack) {
  GameObject& g = MakeBox(Create("Box"), {0, 0, 0}, vec::one);
  auto* box = g.GetComponent<BoxCollider>();
  Steps(1);
  g.SetActive(false);
  EXPECT_EQ(box->bounds().extents, Vector3(0.0f)) << "not in physics while off";
  box->SetSize({4, 4, 4});
  g.SetActive(true);
  Steps(1);
  // Extents are half sizes: 4 gives 2, where the size it left with would give 0.5.
  EXPECT_NEAR(box->bounds().extents.x, 2.0f, 0.05f);
}

TEST_F(PhysicsReuseTest, ALoneCentredColliderGivenACentreLaterSitsOnItsBodyThere) {
  Ground();
  Rigidbody& body = Body("Body", {0, 3, 0});
  // Without this the box could tip over and the body's origin would no longer be straight below
  // it. Upright, the box's centre rests at 0.5 and the origin 1 m lower, at -0.5.
  body.SetFreezeRotation(true);
  body.GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
  Steps(200);
  EXPECT_NEAR(body.position().y, -0.5f, 0.03f) << "the box, 1 m above the body's origin, rests on the ground";
}

TEST_F(PhysicsReuseTest, ComponentsDestroyedWhileSwitchedOffOrLeftOffAtTheEndAreFreedOnce) {
  Ground();
  Rigidbody& a = Body("A", {0, 1, 0});
  Rigidbody& b = Body("B", {3, 1, 0});
  GameObject& trigger = MakeBox(Create("Trigger"), {0, 1, 0}, {2, 2, 2}, true);
  Steps(5);
  // Three ways to go: A is destroyed whole while off, the trigger loses only its collider while
  // off, and B loses its collider while on and is then switched off and left so.
  a.gameObject().SetActive(false);
  trigger.SetActive(false);
  Object::DestroyImmediate(&a.gameObject());
  Object::DestroyImmediate(trigger.GetComponent<BoxCollider>());
  // A body destroyed while off leaves no collider on it behind; one switched off again stays off.
  Object::DestroyImmediate(b.GetComponent<BoxCollider>());
  b.gameObject().SetActive(false);
  Steps(5);
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_EQ(physics().colliderCount(), 1u);  // the ground
  // B stays switched off when the world goes: the world's teardown frees what it kept (asan checks).
}

// Colliders destroyed, added, re-centred and moved on a switched-off body: it comes back with the
// shape it has now, whether that is one collider of its own or several.
TEST_F(PhysicsReuseTest, ABodyComesBackWithTheCollidersItHasNowNotTheOnesItLeftWith) {
  Ground();
  GameObject& g = MakeBox(Create("Body"), {0, 3, 0}, vec::one);
  auto* rb = g.AddComponent<Rigidbody>();
  // Kept upright, the body rests where its lowest box touches the ground: the depth of that box's
  // centre below the origin plus 0.5. Each height expected below follows from this, such as 1 +
  // 0.5 = 1.5 with the child box.
  rb->SetFreezeRotation(true);
  GameObject& child = MakeBox(Create("Child", &g.transform()), {0, 2, 0}, vec::one);
  child.transform().SetLocalPosition({0, -1, 0});
  Steps(200);
  EXPECT_NEAR(rb->position().y, 1.5f, 0.05f) << "the child box, 1 m below, rests on the ground";
  g.SetActive(false);
  child.transform().SetLocalPosition({0, -2, 0});
  Object::DestroyImmediate(g.GetComponent<BoxCollider>());
  // Lifted so that the child box, now 2 m below, starts clear of the ground: its underside is at 4
  // - 2 - 0.5 = 1.5.
  rb->SetPosition({0, 4, 0});
  g.SetActive(true);
  Steps(200);
  EXPECT_NEAR(rb->position().y, 2.5f, 0.05f) << "only the child box, now 2 m below";
  g.SetActive(false);
  // MakeBox also moves the body, to y = 5. With the centre set 3.5 m below, the new box starts
  // with its underside at y = 1 and is the lowest, as the child goes back to 1 m below.
  MakeBox(g, {0, 5, 0}, {1, 1, 1});
  g.GetComponent<BoxCollider>()->SetCenter({0, -3.5f, 0});
  child.transform().SetLocalPosition({0, -1, 0});
  g.SetActive(true);
  Steps(200);
  EXPECT_NEAR(rb->position().y, 4.0f, 0.05f) << "a new box of its own, centred 3.5 m below";
  g.SetActive(false);
  // The child is switched off in its own right, so switching the parent on does not bring it back.
  child.SetActive(false);
  g.GetComponent<BoxCollider>()->SetCenter({0, 0, 0});
  g.SetActive(true);
  rb->SetPosition({0, 4, 0});
  Steps(200);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.05f) << "its own box, centred again, alone";
  child.SetActive(true);
  // At rest at y = 0.5 the returning child box would sit inside the ground, so the body is lifted
  // before the next step.
  rb->SetPosition({0, 4, 0});
  Steps(200);
  EXPECT_NEAR(rb->position().y, 1.5f, 0.05f) << "and the child box back with it";
}

}  // namespace
}  // namespace engine::testing
