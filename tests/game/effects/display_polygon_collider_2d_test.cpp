/*
 * Checks that the component turns the points of a polygon collider into a triangle mesh and
 * rebuilds it only when those points change. GenerateCount tells how often it was built, so idle
 * frames can be shown to cost no rebuild.
 */
#include "game/effects/display_polygon_collider_2d.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/render/mesh.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

class DisplayPolygonCollider2DTest : public engine::testing::WorldTest {};

TEST_F(DisplayPolygonCollider2DTest, MeshedAtStartAndFirstFrameThenOnlyWhenThePointsChange) {
  engine::GameObject& g = Create("Plate");
  auto* poly = g.AddComponent<engine::PolygonCollider2D>();
  auto* display = g.AddComponent<DisplayPolygonCollider2D>();
  display->material.color = {1, 0, 0, 1};
  Step();
  EXPECT_EQ(display->GenerateCount(), 2) << "start, then the first frame (no points stored yet)";
  Step(5);
  EXPECT_EQ(display->GenerateCount(), 2);
  // This pointer is read again after later rebuilds, so the test relies on the component refilling
  // the same mesh and not replacing it.
  const engine::Mesh* mesh = g.GetComponent<engine::MeshFilter>()->sharedMesh().get();
  ASSERT_NE(mesh, nullptr);
  // The collider's default shape has four corners, which make two triangles, so six indices.
  EXPECT_EQ(mesh->vertexCount(), 4);
  EXPECT_EQ(mesh->triangles().size(), 6u);
  EXPECT_EQ(g.GetComponent<engine::MeshRenderer>()->sharedMaterial()->color, (engine::Color{1, 0, 0, 1}));

  const std::vector<engine::Vector2> triangle{{0, 0}, {0, 1}, {1, 0}};
  poly->SetPoints(triangle);
  Step();
  EXPECT_EQ(display->GenerateCount(), 3);
  EXPECT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->vertices()[1], engine::Vector3(0, 1, 0));
  EXPECT_EQ(mesh->triangles().size(), 3u);
  const std::vector<engine::Vector2> two{{0, 0}, {1, 0}};
  poly->SetPoints(two);
  Step();
  // Two points span no triangle, and the three indices of the previous shape must be gone as well.
  EXPECT_TRUE(mesh->triangles().empty()) << "two points: an empty mesh";
}

}  // namespace
}  // namespace frostpick
