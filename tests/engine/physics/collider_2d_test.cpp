/*
 * Drives 2D colliders and bodies through a stepped test world, then checks the outline geometry on
 * its own. The world tests build objects, step them and read back positions, overlap queries and
 * the error log. The plain tests feed point lists straight to CheckPolygonOutline, which yields a
 * problem and a convex ring, and to SplitConvexOutline, which cuts a ring into pieces of limited
 * corner count.
 */
#include "engine/physics/collider_2d.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_2d_world.h"
#include "engine/physics/internal/polygon_outline.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

class Collider2DTest : public WorldTest {};

TEST_F(Collider2DTest, ACircleFallsOntoAStaticPolygonAndRests) {
  GameObject& ground = Create("Ground");
  auto* floor = ground.AddComponent<PolygonCollider2D>();
  // The slab's top edge is at y = 0, so a circle of radius 0.5 comes to rest with its centre at y
  // = 0.5.
  const std::vector<Vector2> slab{{-10, -1}, {10, -1}, {10, 0}, {-10, 0}};
  floor->SetPoints(slab);
  GameObject& ball = Create("Ball");
  ball.transform().SetPosition({0, 3, 5});
  ball.AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto* body = ball.AddComponent<Rigidbody2D>();
  tw.StepSeconds(3.0);
  EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.transform().position().z, 5.0f, 1e-6f) << "z is left alone";
  // Only the ball has a Rigidbody2D; the ground's collider without one does not add to the count.
  EXPECT_EQ(Physics2DWorld::Of(world()).bodyCount(), 1u);
}

TEST_F(Collider2DTest, ABouncyMaterialBounces) {
  Create("Ground").AddComponent<PolygonCollider2D>()->SetPoints(
      std::vector<Vector2>{{-10, -1}, {10, -1}, {10, 0}, {-10, 0}});
  GameObject& ball = Create("Ball");
  ball.transform().SetPosition({0, 2, 0});
  ball.AddComponent<CircleCollider2D>();
  auto* body = ball.AddComponent<Rigidbody2D>();
  // The circle, with its default radius of 0.5, drops 1.5 m. At a bounciness of 0.9 it regains
  // about 0.81 of that, 1.2 m, so its centre gets back to about 1.7.
  body->SetSharedMaterial(PhysicsMaterial2D{"Rubber", 0.4f, 0.9f});
  float highestAfterBounce = 0;
  bool bounced = false;
  for (int i = 0; i < 150; ++i) {
    tw.Step(1, 0.02);
    // Heights count only after the first upward velocity; the starting height of 2 would otherwise
    // pass the check without a bounce.
    if (body->velocity().y > 0) bounced = true;
    if (bounced) highestAfterBounce = std::max(highestAfterBounce, body->position().y);
  }
  EXPECT_GT(highestAfterBounce, 1.5f);
}

TEST_F(Collider2DTest, PolygonPointsRoundTripExactlyAndDriveTheShape) {
  auto* polygon = Create("Shape").AddComponent<PolygonCollider2D>();
  EXPECT_EQ(polygon->points().size(), 4u) << "a unit square by default";
  // Clockwise, with more corners than one Box2D polygon holds.
  std::vector<Vector2> ring;
  for (int i = 0; i < 12; ++i) {
    const float a = -i * 6.2831853f / 12;
    ring.push_back({std::cos(a) * 2, std::sin(a) * 2});
  }
  polygon->SetPoints(ring);
  EXPECT_EQ(polygon->points(), ring);
  EXPECT_TRUE(polygon->OverlapPoint({0, 0}));
  // The middle of an edge lies 2 * cos(15 degrees) = 1.93 from the centre. This point is about
  // 1.79 out in that direction, while x = 2.1 is past the corner at x = 2.
  EXPECT_TRUE(polygon->OverlapPoint({1.8f, 0.2f}));
  EXPECT_FALSE(polygon->OverlapPoint({2.1f, 0}));
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(Collider2DTest, BadOutlinesAreLoggedOnceKeptAsGivenAndNeverReachBox2D) {
  auto* polygon = Create("Blob").AddComponent<PolygonCollider2D>();
  const std::vector<Vector2> notched{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
  polygon->SetPoints(notched);
  EXPECT_TRUE(log().Contains(LogLevel::Error,
                             "PolygonCollider2D on 'Blob': points are not a convex outline; it collides as their "
                             "convex hull"));
  EXPECT_EQ(polygon->points(), notched) << "nothing lost";
  // At x = 1 the given outline reaches only up to y = 1 but its hull up to y = 2, so a hit at y =
  // 1.5 can come only from the hull.
  EXPECT_TRUE(polygon->OverlapPoint({1, 1.5f})) << "inside the hull";
  polygon->SetPoints(notched);
  EXPECT_EQ(log().Count(LogLevel::Error), 1) << "still bad: not logged again";

  const std::vector<Vector2> line{{0, 0}, {1, 1}, {2, 2}};
  polygon->SetPoints(line);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "PolygonCollider2D on 'Blob': points need at least 3 distinct"));
  // The point lies on the line itself, and inside the earlier hull, so a hit would mean that a
  // shape was still in place.
  EXPECT_FALSE(polygon->OverlapPoint({1, 1}));
  polygon->SetPoints(std::vector<Vector2>{{0, 0}, {1, 0}});
  polygon->SetPoints(std::vector<Vector2>{});
  auto* circle = Create("Dot").AddComponent<CircleCollider2D>();
  circle->SetRadius(0);
  EXPECT_EQ(circle->radius(), 0.5f);
  polygon->gameObject().AddComponent<Rigidbody2D>()->SetMass(-1);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Rigidbody2D on 'Blob': mass must be positive"));
  tw.StepSeconds(0.2);  // a body whose collider has no shape still steps
}

struct OutlineCase {
  const char* name;
  std::vector<Vector2> points;
  PolygonOutline::Problem problem;
  size_t corners;
};

TEST(PolygonOutlineTest, ClassifiesOutlines) {
  using P = PolygonOutline::Problem;
  // The pentagram turns the same way at each of its five corners, so a check of turn directions
  // alone would take it for convex, though it winds twice round its centre. For the notch, the
  // hull drops (1, 1) and keeps four of the five points.
  const OutlineCase cases[] = {
      {"ccw square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, P::None, 4},
      {"cw square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, P::None, 4},
      {"straight corner dropped", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, P::None, 4},
      {"closing duplicate", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, P::None, 3},
      {"notch", {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}, P::NonConvex, 4},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, P::NonConvex, 4},
      {"pentagram", {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}}, P::NonConvex, 5},
      {"two points", {{0, 0}, {1, 0}}, P::Degenerate, 0},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}}, P::Degenerate, 0},
      {"all the same", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, P::Degenerate, 0},
      {"not finite", {{0, 0}, {1, 0}, {NAN, 1}}, P::Degenerate, 0},
  };
  for (const OutlineCase& c : cases) {
    const PolygonOutline out = CheckPolygonOutline(c.points);
    EXPECT_EQ(out.problem, c.problem) << c.name;
    EXPECT_EQ(out.convex.size(), c.corners) << c.name;
  }
}

TEST(PolygonOutlineTest, SplitsLargeOutlinesIntoFansThatShareEdges) {
  std::vector<Vector2> ring(20);
  for (int i = 0; i < 20; ++i) ring[i] = {std::cos(i * 0.314159f), std::sin(i * 0.314159f)};
  const auto pieces = SplitConvexOutline(ring, 8);
  size_t corners = 0;
  for (const auto& p : pieces) {
    EXPECT_GE(p.size(), 3u);
    EXPECT_LE(p.size(), 8u);
    EXPECT_EQ(p.front(), ring[0]);
    // A fan of n corners holds n - 2 triangles, so 20 corners must add up to 18 however they are
    // cut; a gap would lower the sum and an overlap raise it.
    corners += p.size() - 2;  // each fan adds its inner corners
  }
  EXPECT_EQ(corners, 18u) << "the 18 triangles of the whole fan: shared edges, no gaps";
  EXPECT_EQ(SplitConvexOutline(std::vector<Vector2>(ring.begin(), ring.begin() + 8), 8).size(), 1u);
}

}  // namespace
}  // namespace engine::testing
