/*
 * Exercises mesh data by itself and then through the components that show it. The first tests
 * build a small two-face mesh and check its normals, its bounds and how it refuses bad arrays. The
 * primitive test walks the triangles of every built-in shape. The last three create scene objects
 * and check that a filter or renderer shares its mesh or material until the non-const accessor is
 * called, which copies it once, and that bounds come out in world space.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class MeshTest : public testing::WorldTest {};

// Compares each axis by itself within 1e-4, so a failure shows which component is off; the label
// tells calls apart.
void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Two triangles meeting along the x axis like an open book: the shared edge gets the average of both.
std::shared_ptr<Mesh> Roof() {
  // Vertices 0 and 1 lie on the shared edge, 2 belongs to the -z face alone and 3 to the +z face
  // alone. The tests rely on this numbering.
  auto m = std::make_shared<Mesh>("Roof");
  const std::vector<Vector3> v{{0, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}};
  m->SetVertices(v);
  // Corners run clockwise seen from above, so both faces point up.
  const std::vector<int> t{0, 1, 2, 0, 3, 1};
  EXPECT_TRUE(m->SetTriangles(t));
  return m;
}

TEST_F(MeshTest, RecalculateNormalsAveragesSharedVerticesOverTheirFaces) {
  auto m = Roof();
  m->RecalculateNormals();
  // Edges (1,0,0) and (0,1,-1) have the cross product (0,1,1), which normalizes to (0, r, r). The
  // other face gives (0,1,-1). Their sum is (0,2,0), so the shared vertices point straight up.
  const float r = 1 / std::sqrt(2.0f);
  ASSERT_EQ(m->normals().size(), 4u);
  ExpectNear(m->normals()[2], {0, r, r}, "face over -z alone");
  ExpectNear(m->normals()[3], {0, r, -r}, "face over +z alone");
  ExpectNear(m->normals()[0], {0, 1, 0}, "shared edge: the average");
  ExpectNear(m->normals()[1], {0, 1, 0}, "shared edge: the average");

  // A vertex no triangle uses gets no direction rather than garbage.
  std::vector<Vector3> more(m->vertices());
  // Adding a vertex leaves the old triangles valid, since they still index 0 to 3; index 4 is used
  // by none of them.
  more.push_back({5, 5, 5});
  m->SetVertices(more);
  m->RecalculateNormals();
  ExpectNear(m->normals()[4], {0, 0, 0}, "unused vertex");
}

TEST_F(MeshTest, RecalculateBoundsFollowsTheVertices) {
  auto m = Roof();
  EXPECT_EQ(m->bounds().min(), Vector3(0, 0, -1)) << "setting triangles recalculates the bounds";
  EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 1));
  const std::vector<Vector3> moved{{-2, 0, 0}, {1, 0, 0}, {0, 4, -1}, {0, 1, 1}};
  m->SetVertices(moved);
  // The new vertices already reach y = 4 here, so the old maximum shows that the stored bounds are
  // stale until RecalculateBounds runs.
  EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 1)) << "vertices alone leave the bounds until asked";
  m->RecalculateBounds();
  EXPECT_EQ(m->bounds().min(), Vector3(-2, 0, -1));
  EXPECT_EQ(m->bounds().max(), Vector3(1, 4, 1));
  // The midpoint of min and max: x is (-2 + 1) / 2 = -0.5, y is (0 + 4) / 2 = 2 and z is (-1 + 1)
  // / 2 = 0.
  EXPECT_EQ(m->bounds().center, Vector3(-0.5f, 2, 0));
  m->Clear();
  EXPECT_EQ(m->bounds(), Bounds{});
}

TEST_F(MeshTest, BadArraysAreRefusedWithTheMeshNamedAndTheOldDataKept) {
  auto m = Roof();
  // Valid indices run from 0 to 3, so 4 is the first one past the end.
  const std::vector<int> outside{0, 1, 4};
  EXPECT_FALSE(m->SetTriangles(outside));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Mesh 'Roof': triangles[2] = 4 is outside the 4 vertices"));
  const std::vector<int> ragged{0, 1};
  EXPECT_FALSE(m->SetTriangles(ragged));
  // Both refused calls left the roof's two triangles, 2 * 3 indices, as they were.
  EXPECT_EQ(m->triangles().size(), 6u);
  const std::vector<Vector3> normals(3, vec::up);
  EXPECT_FALSE(m->SetNormals(normals));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Mesh 'Roof': normals has 3 entries but the mesh has 4"));
  // Fewer vertices drop the triangles that would point past them.
  const std::vector<Vector3> three{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m->SetVertices(three);
  // The whole list goes, including triangle 0, 1, 2, which would still fit three vertices. Callers
  // that shrink a mesh have to set triangles again.
  EXPECT_TRUE(m->triangles().empty());
}

TEST_F(MeshTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
  struct Case {
    PrimitiveType type;
    const char* name;
    Vector3 size;
  };
  const Case cases[] = {
      {PrimitiveType::Cube, "Cube", {1, 1, 1}},         {PrimitiveType::Sphere, "Sphere", {1, 1, 1}},
      {PrimitiveType::Capsule, "Capsule", {1, 2, 1}},   {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}},
      {PrimitiveType::Plane, "Plane", {10, 0, 10}},     {PrimitiveType::Quad, "Quad", {1, 1, 0}},
  };
  for (const Case& c : cases) {
    auto m = BuildPrimitiveMesh(c.type);
    EXPECT_EQ(m->name(), c.name);
    ExpectNear(m->bounds().size(), c.size, c.name);
    ExpectNear(m->bounds().center, vec::zero, c.name);
    // These are ASSERTs because the loop below indexes the normals by vertex number; a shorter
    // array would be read past its end.
    ASSERT_EQ(m->normals().size(), m->vertices().size()) << c.name;
    ASSERT_EQ(m->uv().size(), m->vertices().size()) << c.name;
    ASSERT_FALSE(m->triangles().empty()) << c.name;
    const auto& v = m->vertices();
    const auto& n = m->normals();
    const auto& t = m->triangles();
    int inward = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      // The cross product of two edges points to the front side under this winding. It is not
      // normalized, as only the sign of the dot product matters.
      const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // Summing the three corner normals gives the side the surface should face, even on curved
      // shapes where they differ. With <= a triangle of zero area counts as a failure too, because
      // its cross product is zero.
      if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << c.name << ": every triangle's front face is on its normals' side";
  }
  ExpectNear(BuildPrimitiveMesh(PrimitiveType::Quad)->normals()[0], -vec::forward, "a quad faces -z");
}

TEST_F(MeshTest, MeshFilterCopiesTheSharedMeshOnFirstUse) {
  GameObject& a = CreatePrimitive(PrimitiveType::Cube, "A");
  GameObject& b = CreatePrimitive(PrimitiveType::Cube, "B");
  auto* fa = a.GetComponent<MeshFilter>();
  auto* fb = b.GetComponent<MeshFilter>();
  ASSERT_EQ(fa->sharedMesh(), fb->sharedMesh()) << "primitives share one mesh";
  // Holding a reference keeps the shared mesh alive and its address comparable after filter A has
  // moved on to its own copy.
  const std::shared_ptr<Mesh> shared = fa->sharedMesh();

  Mesh& own = fa->mesh();
  EXPECT_NE(&own, shared.get());
  EXPECT_EQ(fa->sharedMesh().get(), &own) << "the copy is now the filter's mesh";
  EXPECT_EQ(&fa->mesh(), &own) << "only the first use copies";
  // The vertices are edited in a separate vector and handed back through SetVertices, so the write
  // goes to the copy only.
  std::vector<Vector3> v(own.vertices());
  v[0] = {9, 9, 9};
  own.SetVertices(v);
  EXPECT_NE(shared->vertices()[0], Vector3(9, 9, 9)) << "the shared mesh is untouched";
  EXPECT_EQ(fb->sharedMesh(), shared);

  // Assigning a mesh makes the filter treat it as shared again, even though it had a copy of its
  // own before.
  fa->SetSharedMesh(shared);
  EXPECT_NE(&fa->mesh(), shared.get()) << "a newly shared mesh is copied again before use";

  MeshFilter* empty = Create("Empty").AddComponent<MeshFilter>();
  EXPECT_EQ(empty->mesh().vertexCount(), 0) << "no mesh: a new empty one";
}

TEST_F(MeshTest, MeshRendererBoundsAreInWorldSpace) {
  GameObject& g = CreatePrimitive(PrimitiveType::Cube);
  g.transform().SetPosition({10, 0, 0});
  g.transform().SetLocalScale({2, 4, 1});
  g.transform().SetLocalRotation(Euler(0, 90, 0));
  const Bounds b = g.GetComponent<MeshRenderer>()->bounds();
  ExpectNear(b.center, {10, 0, 0}, "centre");
  // The scaled cube measures 2 x 4 x 1. Turning it 90 degrees round y lays its x extent along
  // world z and its z extent along world x, giving 1 x 4 x 2.
  ExpectNear(b.size(), {1, 4, 2}, "size: turned a quarter round y, x and z swap");

  GameObject& bare = Create("Bare");
  bare.transform().SetPosition({1, 2, 3});
  auto* r = bare.AddComponent<MeshRenderer>();
  EXPECT_EQ(r->bounds(), (Bounds{{1, 2, 3}, {0, 0, 0}})) << "without a mesh: a point at the object";

  // The cube's renderer and the bare one. Deactivating an object takes its renderer out of the
  // list, and a renderer without a mesh still counts.
  EXPECT_EQ(Renderer::All().size(), 2u);
  bare.SetActive(false);
  EXPECT_EQ(Renderer::All().size(), 1u);
}

TEST_F(MeshTest, RendererMaterialIsItsOwnCopy) {
  GameObject& a = CreatePrimitive(PrimitiveType::Sphere);
  GameObject& b = CreatePrimitive(PrimitiveType::Sphere);
  auto* ra = a.GetComponent<MeshRenderer>();
  auto* rb = b.GetComponent<MeshRenderer>();
  ASSERT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
  // The call to material() makes the copy before the colour is written, so the other sphere keeps
  // the white shared material.
  ra->material().color = {1, 0, 0, 1};
  EXPECT_EQ(rb->sharedMaterial()->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(ra->sharedMaterial()->color, (Color{1, 0, 0, 1}));
  // After the copy both accessors give the same object; a second call to material() does not copy
  // again.
  EXPECT_EQ(&ra->material(), ra->sharedMaterial());
}

}  // namespace
}  // namespace engine
