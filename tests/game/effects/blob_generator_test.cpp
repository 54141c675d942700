/*
 * Builds a soft blob from a centre circle and a ring of rim circles held together by spring
 * joints, then checks its layout, its reaction to presses and the spline drawn from the rim. The
 * joints come in three groups: radial, outer radial and hoop. The component generates the ring in
 * its start step, so each test that needs a blob goes through MakeBlob, which runs one frame
 * first.
 */
#include "game/effects/blob_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/pointer_device.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

using engine::SpringJoint2D;
using engine::Vector3;

class BlobGeneratorTest : public engine::testing::WorldTest {
 protected:
  BlobGenerator& MakeBlob() {
    engine::GameObject& g = Create("Blob");
    auto* blob = g.AddComponent<BlobGenerator>();
    Step();  // start: Generate
    return *blob;
  }
  // Walks the whole subtree, so the total is independent of which circle carries which joint.
  static int CountJoints(const engine::GameObject& g) {
    int n = static_cast<int>(g.GetComponents<SpringJoint2D>().size());
    for (const auto& c : g.children()) n += CountJoints(*c);
    return n;
  }
};

TEST_F(BlobGeneratorTest, DefaultsMakeElevenCirclesAndThirtyJointsWithRimZeroOnTop) {
  BlobGenerator& blob = MakeBlob();
  const engine::GameObject& g = blob.gameObject();
  // The centre plus ten rim circles make 11 children, and three groups of ten joints make 30.
  ASSERT_EQ(g.children().size(), 11u);
  EXPECT_EQ(CountJoints(g), 30);
  EXPECT_EQ(blob.radialJoints.size(), 10u);
  EXPECT_EQ(blob.outerRadialJoints.size(), 10u);
  EXPECT_EQ(blob.hoopJoints.size(), 10u);
  EXPECT_EQ(blob.center->gameObject().name(), "Center");
  EXPECT_EQ(blob.points[3]->gameObject().name(), "Point3");
  EXPECT_EQ(blob.points[0]->gameObject().layer(), 8);
  EXPECT_NEAR(blob.center->GetComponent<engine::CircleCollider2D>()->radius(), 0.1f, 1e-6f);
  EXPECT_NEAR(blob.points[0]->GetComponent<engine::CircleCollider2D>()->radius(), 0.05f, 1e-6f);
  // Positions as generated (the springs are at rest there; gravity has had one frame).
  blob.Generate();
  const Vector3 p0 = blob.points[0]->localPosition(), p1 = blob.points[1]->localPosition();
  EXPECT_NEAR(p0.x, 0, 1e-6f);
  EXPECT_NEAR(p0.y, 1, 1e-6f);
  // Rim points are 360 / 10 = 36 degrees apart, measured from the top towards positive x, hence
  // sine for x and cosine for y. Point 1 lies near (0.588, 0.809).
  EXPECT_NEAR(p1.x, std::sin(36.0f * static_cast<float>(M_PI) / 180), 1e-6f);
  EXPECT_NEAR(p1.y, std::cos(36.0f * static_cast<float>(M_PI) / 180), 1e-6f);
  EXPECT_EQ(g.children().size(), 11u) << "generating again replaces the ring";
  // The first hoop joint reaches back to the last rim point, which closes the ring.
  EXPECT_EQ(blob.hoopJoints[0]->connectedBody(), blob.points[9]->GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(blob.outerRadialJoints[1]->anchor(), engine::Vector2(p1.x, p1.y));
}

TEST_F(BlobGeneratorTest, SegmentSizeIsTheChordBetweenNeighbours) {
  // A chord is twice the radius times the sine of half the angle: 36 / 2 = 18 degrees gives 2 *
  // 0.309 = 0.618.
  EXPECT_NEAR(BlobGenerator::CalculateSegmentSize(10, 1), 2 * std::sin(18.0f * static_cast<float>(M_PI) / 180), 1e-6f);
  EXPECT_NEAR(BlobGenerator::CalculateSegmentSize(10, 1), 0.618f, 1e-3f);
}

TEST_F(BlobGeneratorTest, EachPressTweensTheSpringsToTheOtherSize) {
  BlobGenerator& blob = MakeBlob();
  auto& pointer = engine::PointerDevice::Of(world());
  // Press and release both arrive before the frame runs, and together they toggle the blob once.
  pointer.Press({10, 10});
  pointer.Release({10, 10});
  Step();
  EXPECT_TRUE(blob.shrinked);
  Step(30);  // 0.5 s: the 0.3 s tweens are done
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_NEAR(blob.radialJoints[i]->distance(), 0.3f, 1e-5f);
    EXPECT_NEAR(blob.outerRadialJoints[i]->distance(), 0.7f, 1e-5f);
    // The hoop length is the chord at the shrunken radius: 0.3 * 0.618 = 0.185. The outer springs
    // get the remaining 1 - 0.3 = 0.7.
    EXPECT_NEAR(blob.hoopJoints[i]->distance(), 0.185f, 1e-3f);
  }
  pointer.Press({10, 10});
  pointer.Release({10, 10});
  // One frame to take in the press, then 30 for the tweens.
  Step(31);
  EXPECT_FALSE(blob.shrinked);
  EXPECT_NEAR(blob.radialJoints[0]->distance(), 1.0f, 1e-5f);
  EXPECT_NEAR(blob.outerRadialJoints[0]->distance(), 0.005f, 1e-6f) << "0, raised to the joint's least length";
  EXPECT_NEAR(blob.hoopJoints[0]->distance(), 0.618f, 1e-3f);
}

TEST_F(BlobGeneratorTest, TheRimBecomesAClosedSplineEveryFrame) {
  BlobGenerator& blob = MakeBlob();
  Step();
  const auto* spline = blob.GetComponent<engine::Spline>();
  ASSERT_EQ(spline->pointCount(), 11);
  EXPECT_TRUE(spline->closed());
  EXPECT_EQ(spline->GetPoint(9, engine::SplineSpace::World), blob.points[9]->position());
  // Ten rim points give eleven spline points. The extra one repeats point 9, not point 0.
  EXPECT_EQ(spline->GetPoint(10), spline->GetPoint(9)) << "the last point once more";
}

}  // namespace
}  // namespace frostpick
