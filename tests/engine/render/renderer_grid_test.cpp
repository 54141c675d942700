// The world's index of renderers hands a view what may lie in it, and keeps up with what joins, leaves,
// moves (itself or under a parent) and changes shape, without being told of moves.
#include "engine/render/renderer_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// A clip volume that is a box of half size `half` around `center`.
Matrix4x4 BoxView(Vector3 center, float half = 5) {
  return glm::ortho(-half, half, -half, half, -half, half) * glm::translate(Matrix4x4(1.0f), -center);
}

class RendererGridTest : public testing::WorldTest {
 protected:
  GameObject& Box(const char* name, Vector3 at, Transform* parent = nullptr) {
    GameObject& g = CreatePrimitive(PrimitiveType::Cube, name, parent);
    g.transform().SetPosition(at);
    return g;
  }
  // The names of what views at these centres are handed, in the order handed.
  std::vector<std::string> Seen(std::vector<Vector3> centers) {
    std::vector<Matrix4x4> views;
    for (Vector3 c : centers) views.push_back(BoxView(c));
    RendererGrid::Of(world()).Collect(views.data(), static_cast<int>(views.size()), found);
    std::vector<std::string> names;
    for (Renderer* r : found) names.push_back(r->gameObject().name());
    return names;
  }
  bool Sees(Vector3 center, const std::string& name) {
    const std::vector<std::string> names = Seen({center});
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  std::vector<Renderer*> found;
};

TEST_F(RendererGridTest, ViewsAreHandedWhatTheyCoverOnceInJoiningOrder) {
  Box("Far", {200, 0, 0});
  Box("Near", {1, 0, 0});
  Box("Middle", {50, 0, 30});
  Box("Origin", {0, 0, 1});
  EXPECT_EQ(Seen({{0, 0, 0}}), (std::vector<std::string>{"Near", "Origin"}));
  // Two views over the same boxes still hand each once, in the order they joined.
  EXPECT_EQ(Seen({{0, 0, 0}, {2, 0, 0}, {200, 0, 0}}), (std::vector<std::string>{"Far", "Near", "Origin"}));
  EXPECT_EQ(Seen({{50, 0, 30}}), (std::vector<std::string>{"Middle"}));
}

TEST_F(RendererGridTest, MovesAreFollowedWithoutBeingTold) {
  Box("Anchor", {0, 0, 0});
  Box("Wanderer", {200, 0, 0});
  GameObject& carrier = Create("Carrier");
  carrier.transform().SetPosition({100, 0, 100});
  Box("Carried", {100, 0, 100}, &carrier.transform());
  ASSERT_FALSE(Sees({0, 0, 0}, "Wanderer"));

  GameObject::Find("Wanderer")->transform().SetPosition({2, 0, 0});
  EXPECT_TRUE(Sees({0, 0, 0}, "Wanderer"));
  EXPECT_FALSE(Sees({200, 0, 0}, "Wanderer"));
  // A parent's move carries its children's renderers with it.
  carrier.transform().SetPosition({0, 0, -2});
  EXPECT_TRUE(Sees({0, 0, 0}, "Carried"));
  EXPECT_FALSE(Sees({100, 0, 100}, "Carried"));
  // Far past the edge of the grid as it was cut: in its edge cells, and found there.
  GameObject::Find("Wanderer")->transform().SetPosition({5000, 0, -3000});
  EXPECT_TRUE(Sees({5000, 0, -3000}, "Wanderer"));
  EXPECT_FALSE(Sees({0, 0, 0}, "Wanderer"));
}

TEST_F(RendererGridTest, WhatLeavesIsNoLongerHandedAndWhatComesBackIs) {
  Box("Stays", {0, 0, 0});
  GameObject& hidden = Box("Hidden", {1, 0, 0});
  GameObject& gone = Box("Gone", {-1, 0, 0});
  Box("Beyond", {400, 0, 0});
  ASSERT_EQ(Seen({{0, 0, 0}}).size(), 3u);
  hidden.SetActive(false);
  Object::DestroyImmediate(&gone);
  EXPECT_EQ(Seen({{0, 0, 0}}), (std::vector<std::string>{"Stays"}));
  // Moved while inactive, then shown: found where it is now.
  hidden.transform().SetPosition({300, 0, 0});
  hidden.SetActive(true);
  EXPECT_TRUE(Sees({300, 0, 0}, "Hidden"));
  EXPECT_FALSE(Sees({0, 0, 0}, "Hidden"));
  EXPECT_EQ(RendererGrid::Of(world()).size(), 3u);
}

TEST_F(RendererGridTest, AMeshSwappedOrReshapedInPlaceIsFoundWhereItNowReaches) {
  Box("Anchor", {0, 0, 0});
  GameObject& shaped = Box("Shaped", {100, 0, 0});
  GameObject& swapped = Box("Swapped", {-100, 0, 0});
  ASSERT_FALSE(Sees({0, 0, 0}, "Shaped"));

  // Code reshapes its own copy of the mesh to reach back to the origin; the transform never moves.
  Mesh& own = shaped.GetComponent<MeshFilter>()->mesh();
  ASSERT_FALSE(Sees({0, 0, 0}, "Shaped"));
  std::vector<Vector3> vertices = own.vertices();
  for (Vector3& v : vertices) v.x = v.x < 0 ? -100.0f : v.x;
  own.SetVertices(vertices);
  own.RecalculateBounds();
  EXPECT_TRUE(Sees({0, 0, 0}, "Shaped"));

  auto longBar = std::make_shared<Mesh>(*SharedPrimitiveMesh(PrimitiveType::Cube));
  std::vector<Vector3> bar = longBar->vertices();
  for (Vector3& v : bar) v.x = v.x > 0 ? 100.0f : v.x;
  longBar->SetVertices(bar);
  longBar->RecalculateBounds();
  swapped.GetComponent<MeshFilter>()->SetSharedMesh(longBar);
  EXPECT_TRUE(Sees({0, 0, 0}, "Swapped"));
}

}  // namespace
}  // namespace engine
