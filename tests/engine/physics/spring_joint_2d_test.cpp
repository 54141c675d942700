/*
 * Checks 2D spring joints by building small circles, joining them and stepping until the motion
 * has died down. A joint that was given no distance measures the gap between its two anchors and
 * then keeps that value, which several tests rely on for their expected positions. The rest cover
 * the two kinds of anchor, body or world point, the rod case, bad settings, and what happens to a
 * joint when the body at its other end is destroyed.
 */
#include "engine/physics/spring_joint_2d.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

class SpringJoint2DTest : public WorldTest {
 protected:
  Rigidbody2D& Circle(const char* name, const Vector2& at) {
    GameObject& g = Create(name);
    g.transform().SetPosition({at.x, at.y, 0});
    // The small radius keeps the circles from touching at the distances the springs settle to, so
    // contacts do not disturb the results.
    g.AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    return *g.AddComponent<Rigidbody2D>();
  }
};

TEST_F(SpringJoint2DTest, ANewJointsDistanceIsTheDistanceBetweenItsAnchors) {
  Rigidbody2D& center = Circle("Center", {0, 0});
  Rigidbody2D& rim = Circle("Point0", {0, 1});
  auto* radial = center.gameObject().AddComponent<SpringJoint2D>();
  radial->SetConnectedBody(&rim);
  // No step has run yet, so the getter must measure on demand.
  EXPECT_NEAR(radial->distance(), 1.0f, 1e-5f);
  auto* outer = center.gameObject().AddComponent<SpringJoint2D>();
  outer->SetConnectedBody(&rim);
  // The two anchors now coincide and their true distance is 0, which is raised to the minimum.
  outer->SetAnchor({0, 1});  // at the rim circle's rest position
  EXPECT_NEAR(outer->distance(), 0.005f, 1e-6f) << "the smallest distance Box2D keeps";
  tw.StepSeconds(0.1);
  EXPECT_TRUE(radial->inPhysics());
  EXPECT_FALSE(radial->autoConfigureDistance()) << "fixed when the joint was built";
  EXPECT_EQ(Physics2DWorld::Of(world()).jointCount(), 2u);
}

TEST_F(SpringJoint2DTest, AJointSizingItselfMeasuresBodiesWhereCodePutThemAfterTheyEnteredPhysics) {
  // Bodies made at the origin and moved in the same frame (as a generator building a ring does).
  Rigidbody2D& center = Circle("Center", {0, 0});
  Rigidbody2D& rim = Circle("Point0", {0, 0});
  rim.transform().SetPosition({0, 2, 0});
  auto* radial = center.gameObject().AddComponent<SpringJoint2D>();
  radial->SetConnectedBody(&rim);
  // Both bodies entered physics at the origin. The joint must use the moved transform, since the
  // old poses would give a gap near 0 and not 2.
  Physics2DWorld::Of(world()).Step(0.02f);
  EXPECT_NEAR(radial->distance(), 2.0f, 1e-3f);
}

TEST_F(SpringJoint2DTest, ASpringSettlesAtItsDistance) {
  // Neither body is anchored to the world, so gravity would make the pair fall for the whole six
  // seconds.
  Physics2DWorld::Of(world()).SetGravity({0, 0});
  Rigidbody2D& a = Circle("A", {0, 0});
  Rigidbody2D& b = Circle("B", {2, 0});
  auto* spring = a.gameObject().AddComponent<SpringJoint2D>();
  spring->SetConnectedBody(&b);
  spring->SetFrequency(2);
  spring->SetDampingRatio(0.5f);
  // An explicit distance replaces the measured one, which would be 2 and leave the spring already
  // at rest.
  spring->SetDistance(1.2f);  // pulled from 2 to 1.2
  tw.StepSeconds(6.0);
  EXPECT_NEAR(glm::distance(a.position(), b.position()), 1.2f, 0.01f);
  // Only the relative speed matters, because the pair as a whole is free to drift.
  EXPECT_NEAR(glm::length(a.velocity() - b.velocity()), 0.0f, 0.01f);
  // Transforms follow the bodies.
  EXPECT_NEAR(b.transform().position().x - a.transform().position().x, 1.2f, 0.01f);
}

TEST_F(SpringJoint2DTest, AWorldAnchoredSpringHoldsABodyAgainstGravityAndCanBeDragged) {
  Rigidbody2D& body = Circle("Blob", {0, 0});
  auto* spring = body.gameObject().AddComponent<SpringJoint2D>();
  // Body and anchor start at the same point, so the spring's length is the 0.005 minimum. Hanging
  // below the anchor adds the sag of about 0.0099, hence the -0.0149 expected later.
  spring->SetConnectedAnchor({0, 0});  // a world point, no connected body
  spring->SetFrequency(5);
  spring->SetDampingRatio(1);
  tw.StepSeconds(3.0);
  // Sagging under gravity by g / ω² = 9.81 / (2π·5)² ≈ 0.01.
  EXPECT_NEAR(body.position().y, -0.0149f, 0.01f);
  // A distance spring only damps along its line; air drag stops the swing around the anchor.
  body.SetDrag(2);
  // The length must not be measured again here. The new anchor is about 3.16 m away, and taking
  // that as the rest length would leave the body where it is instead of pulling it over.
  spring->SetConnectedAnchor({3, 1});
  tw.StepSeconds(5.0);
  EXPECT_NEAR(body.position().x, 3.0f, 0.02f);
  EXPECT_NEAR(body.position().y, 1.0f, 0.05f);
}

TEST_F(SpringJoint2DTest, FrequencyZeroIsARodAndBadSettingsAreLogged) {
  Rigidbody2D& body = Circle("Pendulum", {1, 0});
  auto* rod = body.gameObject().AddComponent<SpringJoint2D>();
  rod->SetConnectedAnchor({0, 0});
  // The body starts 1 m from the pivot, so the measured length of the rod is 1.
  rod->SetFrequency(0);
  tw.StepSeconds(2.0);
  EXPECT_NEAR(glm::length(body.position()), 1.0f, 0.01f) << "swings, but stays 1 m from the pivot";
  rod->SetFrequency(-2);
  rod->SetDampingRatio(3);
  EXPECT_EQ(rod->frequency(), 1.0f);
  EXPECT_EQ(rod->dampingRatio(), 1.0f);
  EXPECT_EQ(log().Count(LogLevel::Error), 2);
  // A joint without a body of its own is logged once and does nothing.
  Create("Loose").AddComponent<SpringJoint2D>();
  // Several steps run in this time, yet the error count may rise only from 2 to 3.
  tw.StepSeconds(0.1);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "SpringJoint2D on 'Loose': needs a Rigidbody2D"));
  EXPECT_EQ(log().Count(LogLevel::Error), 3);
}

TEST_F(SpringJoint2DTest, DestroyingAConnectedBodyTakesTheJointOutOfPhysics) {
  Rigidbody2D& a = Circle("A", {0, 0});
  Rigidbody2D& b = Circle("B", {1, 0});
  auto* spring = a.gameObject().AddComponent<SpringJoint2D>();
  spring->SetConnectedBody(&b);
  tw.StepSeconds(0.1);
  ASSERT_TRUE(spring->inPhysics());
  // The spring sits on A and outlives B. Box2D destroys a body's joints along with the body, so
  // the component has to let go at once, before any further step.
  Object::DestroyImmediate(&b.gameObject());
  EXPECT_FALSE(spring->inPhysics());
  tw.StepSeconds(0.1);
  EXPECT_EQ(spring->connectedBody(), nullptr);
}

}  // namespace
}  // namespace engine::testing
