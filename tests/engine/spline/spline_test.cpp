/*
 * Tests an editable curve and the two components that turn it into something else. Points are set
 * on the spline, sampled into a polyline, and then picked up during a frame step by a renderer
 * that builds a mesh or by a component that fills a polygon collider. One sample per segment is
 * used in the latter tests so that the outline is just the control points and the expected counts
 * can be worked out by hand.
 */
#include "engine/spline/spline.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/render/mesh.h"
#include "engine/spline/spline_polygon_collider_2d.h"
#include "engine/spline/spline_renderer.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class SplineTest : public testing::WorldTest {};

TEST_F(SplineTest, PointsAreInsertedRemovedAndMovedAndTheCurvePassesThroughThem) {
  GameObject& g = Create("Curve");
  g.transform().SetPosition({10, 0, 0});
  auto* s = g.AddComponent<Spline>();
  s->AddPoint({0, 0, 0});
  s->AddPoint({2, 0, 0});
  // The object stands at x = 10, so world x 11 is stored as 11 - 10 = 1.
  s->InsertPoint(1, {11, 1, 0}, SplineSpace::World);  // local (1, 1)
  EXPECT_EQ(s->pointCount(), 3);
  EXPECT_EQ(s->GetPoint(1), Vector3(1, 1, 0));
  EXPECT_EQ(s->GetPoint(1, SplineSpace::World), Vector3(11, 1, 0));
  const uint64_t before = s->version();
  s->SetPoint(2, {3, 0, 0});
  EXPECT_GT(s->version(), before);
  std::vector<Vector3> samples;
  s->Sample(samples);
  // Three points make two open segments of 8 samples each, plus the end point: 17.
  ASSERT_EQ(samples.size(), 2u * 8u + 1u);
  EXPECT_EQ(samples.front(), Vector3(0, 0, 0));
  EXPECT_EQ(samples[8], Vector3(1, 1, 0)) << "each segment starts on its control point";
  EXPECT_EQ(samples.back(), Vector3(3, 0, 0));
  s->SetClosed(true);
  s->Sample(samples);
  // Closing adds a third segment from the last point to the first. The extra end sample is left
  // out, so 3 * 8 = 24.
  EXPECT_EQ(samples.size(), 3u * 8u) << "closed: back to the first point without repeating it";
  s->RemovePoint(0);
  EXPECT_EQ(s->pointCount(), 2);
  // Two points are left, so only 0 and 1 are valid; the call logs an error and changes nothing.
  s->RemovePoint(5);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Spline on 'Curve': RemovePoint index 5 is outside 0..1"));
  EXPECT_EQ(s->pointCount(), 2);
}

TEST_F(SplineTest, RendererFillsAClosedOutlineAndRebuildsOnlyWhenTheSplineChanges) {
  GameObject& g = Create("Shape");
  auto* r = g.AddComponent<SplineRenderer>();
  ASSERT_NE(g.GetComponent<Spline>(), nullptr) << "required components come with it";
  ASSERT_NE(g.GetComponent<MeshFilter>(), nullptr);
  ASSERT_NE(g.GetComponent<MeshRenderer>(), nullptr);
  auto* s = g.GetComponent<Spline>();
  const std::vector<Vector3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0}};  // last one repeated
  s->SetPoints(square);
  s->SetClosed(true);
  s->SetSamplesPerSegment(1);
  r->mode = SplineDrawMode::Fill;
  Step();
  // This reference is read again after the later rebuild, so the renderer has to refill the same
  // mesh and not put a new one in its place.
  const Mesh& mesh = *g.GetComponent<MeshFilter>()->sharedMesh();
  EXPECT_EQ(mesh.vertexCount(), 4) << "the repeated point is dropped";
  // Four corners fill with two triangles, 2 * 3 indices.
  EXPECT_EQ(mesh.triangles().size(), 6u);
  const int builds = r->buildCount();
  Step(3);
  EXPECT_EQ(r->buildCount(), builds);
  r->mode = SplineDrawMode::FillAndLine;
  Step();
  // A changed draw mode causes one rebuild too, although the spline itself did not change.
  EXPECT_EQ(r->buildCount(), builds + 1);
  EXPECT_EQ(mesh.vertexCount(), 4 + 8);
  // The line adds two vertices for each of the 4 points and two triangles, 6 indices, for each of
  // the 4 sides: 4 + 8 vertices and 6 + 24 indices.
  EXPECT_EQ(mesh.triangles().size(), 6u + 4u * 6u);
}

TEST_F(SplineTest, APolygonColliderIsFilledFromTheSpline) {
  GameObject& g = Create("Filled");
  // Adding this one component also brings the Spline and the PolygonCollider2D used below.
  g.AddComponent<SplinePolygonCollider2D>();
  auto* s = g.GetComponent<Spline>();
  s->SetSamplesPerSegment(1);
  s->SetPoints(std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  s->SetClosed(true);
  // The collider gets its outline during the step, with z dropped from each point.
  Step();
  EXPECT_EQ(g.GetComponent<PolygonCollider2D>()->points(),
            (std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
}

}  // namespace
}  // namespace engine
