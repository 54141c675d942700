/*
 * Drives rigid bodies through a real world and compares their motion with figures worked out by
 * hand. Tests that step through the world let transforms, components and physics run together,
 * while those that call the physics step directly control the exact number of steps. Much of the
 * file is about timing: some setters must show their effect at once, others only after the next
 * step. The last tests cover rejected settings and the link between a collider and its body.
 */
#include "engine/physics/rigidbody.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public WorldTest {
 protected:
  PhysicsWorld& physics() { return PhysicsWorld::Of(world()); }
  // Centred at -0.5 with height 1, so the top face lies at y = 0 and a resting box has its centre
  // at half its own height.
  GameObject& Ground() { return MakeBox(Create("Ground"), {0, -0.5f, 0}, {40, 1, 40}); }
  Rigidbody& Body(const Vector3& at, const Vector3& size = vec::one) {
    GameObject& g = MakeBox(Create("Body"), at, size);
    return *g.AddComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, FallsOntoAGroundBoxAndComesToRest) {
  Ground();
  Rigidbody& body = Body({0, 3, 0});
  // Free fall for 0.5 s covers about 1.23 m, which takes the body from 3 to roughly 1.77, still
  // clear of the ground.
  tw.StepSeconds(0.5);
  EXPECT_LT(body.transform().position().y, 2.0f) << "gravity pulls it down";
  tw.StepSeconds(3.0);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(Magnitude(body.velocity()), 0.0f, 0.01f);
  EXPECT_NEAR(Angle(body.transform().rotation(), IdentityRotation()), 0.0f, 0.5f);
}

struct ForceCase {
  ForceMode mode;
  Vector3 force;
  Vector3 velocityAfterOneStep;  // mass 2, step 0.02 s
};

TEST_F(RigidbodyTest, EachForceModeChangesTheVelocityByItsRule) {
  const ForceCase cases[] = {
      {ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}},        // impulse / mass
      {ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}},  // mass ignored
      {ForceMode::Force, {100, 0, 0}, {1, 0, 0}},        // force / mass × dt
      {ForceMode::Acceleration, {50, 0, 0}, {1, 0, 0}},  // acceleration × dt
  };
  for (const ForceCase& c : cases) {
    Rigidbody& body = Body({0, 10, 0});
    // Each case must see its own force and nothing else, so gravity is off. The mass of 2
    // separates the modes that divide by mass from those that ignore it.
    body.SetUseGravity(false);
    body.SetMass(2);
    body.AddForce(c.force, c.mode);
    physics().Step(0.02f);
    EXPECT_NEAR(body.velocity().x, c.velocityAfterOneStep.x, 1e-4f) << static_cast<int>(c.mode);
    // Every case creates its body at the same spot, so the old one has to be gone at once or the
    // next would start inside it.
    Object::DestroyImmediate(&body.gameObject());
  }
}

TEST_F(RigidbodyTest, AnImpulseOnARestingBodyMovesItByTheExpectedMomentum) {
  Rigidbody& body = Body({0, 5, 0});
  body.SetUseGravity(false);
  body.SetMass(2);
  tw.StepSeconds(0.1);
  body.AddForce({0, 0, 6}, ForceMode::Impulse);
  // Read before any further step: 6 / 2 gives 3 m/s straight away, which is also the speed behind
  // the 3 m expected below.
  EXPECT_NEAR(body.velocity().z * body.mass(), 6.0f, 1e-5f) << "the impulse is applied at once";
  const float z0 = body.position().z;
  for (int i = 0; i < 50; ++i) physics().Step(0.02f);
  EXPECT_NEAR(body.position().z - z0, 3.0f, 1e-3f) << "3 m/s for one second";
}

TEST_F(RigidbodyTest, MovePositionIsStoppedByAStaticBoxButAKinematicBodyIsNot) {
  Ground();
  // The wall spans z = -2 to 2, so it blocks both the walker's lane at z = -1 and the ghost's at z
  // = 1.
  MakeBox(Create("Wall"), {3, 1, 0}, {1, 2, 4});  // faces at x = 2.5 and 3.5
  Rigidbody& walker = Body({0, 0.5f, -1}, {0.5f, 0.5f, 0.5f});
  walker.SetFreezeRotation(true);
  Rigidbody& ghost = Body({0, 0.5f, 1}, {0.5f, 0.5f, 0.5f});
  ghost.SetIsKinematic(true);
  const float speed = 2;  // m/s, as an avatar would move in every physics step
  // 200 steps of 0.04 m make 8 m, well past the wall's far face. The walker, with a half width of
  // 0.25, should halt with its centre near x = 2.25.
  for (int i = 0; i < 200; ++i) {
    const float dt = 0.02f;
    // The target is measured from where the body is now, so distance lost against the wall does
    // not pile up into a larger move.
    walker.MovePosition(walker.position() + Vector3(speed * dt, 0, 0));
    ghost.MovePosition(ghost.position() + Vector3(speed * dt, 0, 0));
    physics().Step(dt);
  }
  EXPECT_LT(walker.transform().position().x, 2.5f - 0.25f + 0.05f) << "stopped at the wall's face";
  EXPECT_GT(walker.transform().position().x, 2.0f) << "but it got there";
  EXPECT_NEAR(walker.transform().position().y, 0.25f, 0.05f) << "and stayed on the ground";
  EXPECT_NEAR(Magnitude(walker.velocity()), 0.0f, 0.2f) << "no bounce back off the wall";
  EXPECT_NEAR(ghost.transform().position().x, 8.0f, 1e-3f) << "kinematic bodies go through";
}

TEST_F(RigidbodyTest, FrozenRotationStaysFrozen) {
  Ground();
  // Tilted on to an edge and spun: without the constraint it would topple and turn.
  Rigidbody& body = Body({0, 2, 0});
  const Quaternion tilt = Euler(0, 20, 35);
  body.transform().SetRotation(tilt);
  body.SetFreezeRotation(true);
  // Set after the freeze on purpose: the constraint has to cancel a spin requested later, not just
  // one that was there before.
  body.SetAngularVelocity({3, 4, 5});
  body.AddForce({2, 0, 1}, ForceMode::Impulse);
  tw.StepSeconds(2.0);
  EXPECT_LT(Angle(body.transform().rotation(), tilt), 1e-3f);
  EXPECT_EQ(body.angularVelocity(), vec::zero);

  // One axis only: the others still turn.
  Rigidbody& y = Body({5, 5, 0});
  y.SetUseGravity(false);
  y.SetConstraints(kFreezeRotationY);
  y.SetAngularVelocity({1, 1, 0});
  // No step runs in between, so the setter itself must drop the locked component.
  EXPECT_EQ(y.angularVelocity(), Vector3(1, 0, 0));
}

TEST_F(RigidbodyTest, AMovedTransformTeleportsItsBodyAndStaticCollidersFollowTheirObject) {
  GameObject& ground = Ground();
  Rigidbody& body = Body({0, 0.5f, 0});
  tw.StepSeconds(0.5);
  // Written to the transform and not to the body, so the next step has to carry it over. The
  // ground reaches x = 20, so the body is still supported at 10.
  body.transform().SetPosition({10, 0.5f, 0});
  tw.StepSeconds(0.1);
  EXPECT_NEAR(body.position().x, 10.0f, 1e-3f);
  // Ground moved away under the body: it falls.
  ground.transform().SetPosition({100, -0.5f, 0});
  // The ground now covers x = 80 to 120. The body was at rest and nothing touched it directly, yet
  // it must start to fall; one second is worth about 4.9 m.
  tw.StepSeconds(1.0);
  EXPECT_LT(body.position().y, -1.0f);
}

TEST_F(RigidbodyTest, BadSettingsAreLoggedAndReplacedBySafeValues) {
  Rigidbody& body = Body({0, 1, 0});
  body.SetMass(-3);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Rigidbody on 'Body': mass must be positive, got -3; using 1"));
  EXPECT_EQ(body.mass(), 1.0f);
  body.SetMass(0);
  EXPECT_EQ(body.mass(), 1.0f);
  body.SetDrag(-1);
  EXPECT_EQ(body.drag(), 0.0f);
  // One error for each rejected call so far: mass -3, mass 0 and drag -1.
  EXPECT_EQ(log().Count(LogLevel::Error), 3);

  auto* box = body.GetComponent<BoxCollider>();
  box->SetSize({0, 0, 0});
  EXPECT_TRUE(log().Contains(LogLevel::Error, "BoxCollider on 'Body': size.y must be positive, got 0; using 1"));
  EXPECT_EQ(box->size(), vec::one);
  auto* sphere = Create("Ball").AddComponent<SphereCollider>();
  sphere->SetRadius(-1);
  EXPECT_EQ(sphere->radius(), 0.5f);
  auto* capsule = Create("Pill").AddComponent<CapsuleCollider>();
  // NaN compares false with everything, so a plain "height <= 0" test would let it through; it
  // must end as the default height, like other bad values.
  capsule->SetHeight(std::nanf(""));
  capsule->SetDirection(7);
  EXPECT_EQ(capsule->height(), 2.0f);
  EXPECT_EQ(capsule->direction(), 1);
  // Zero scale is clamped, not handed to Bullet.
  body.transform().SetLocalScale({0, 0, 0});
  tw.StepSeconds(0.2);
  EXPECT_TRUE(std::isfinite(body.position().y));
}

TEST_F(RigidbodyTest, ColliderSizesFollowScaleAndShape) {
  GameObject& g = Create("Pill");
  g.transform().SetPosition({1, 2, 3});
  g.transform().SetLocalScale({2, 3, 2});
  auto* capsule = g.AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  // Read before any step, so the bounds must already reflect the transform. The centre offset is
  // scaled before it is added: y = 2 + 1 * 3 = 5.
  const Bounds b = capsule->bounds();
  EXPECT_NEAR(b.center.y, 5.0f, 1e-4f);          // centre scaled by 3
  EXPECT_NEAR(b.extents.y, 3.0f, 0.05f);         // height 2 × 3 / 2
  EXPECT_NEAR(b.extents.x, 1.0f, 0.05f);         // radius 0.5 × 2
  EXPECT_EQ(capsule->attachedRigidbody(), nullptr);
  // The collider existed first, so adding a body later must pick it up, and destroying only the
  // body must release it again.
  auto* rb = g.AddComponent<Rigidbody>();
  EXPECT_EQ(capsule->attachedRigidbody(), rb);
  Object::DestroyImmediate(rb);
  EXPECT_EQ(capsule->attachedRigidbody(), nullptr) << "static again";
}

}  // namespace
}  // namespace engine::testing
