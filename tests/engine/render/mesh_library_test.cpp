/*
 * Checks the name-to-mesh table and how a MeshFilter uses it. The first test compares each
 * primitive's entry with the shared primitive mesh in both directions. The second registers its
 * own mesh, reads it through a filter, renames the filter's mesh and then resets the table. That
 * table is static state, so the fixture resets it after each test.
 */
#include "engine/render/mesh_library.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_filter.h"
#include "engine/render/primitives.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class MeshLibraryTest : public testing::WorldTest {
 protected:
  // Without this a mesh registered in one test would still be found by name in the next.
  void TearDown() override { MeshLibrary::ResetToPrimitives(); }
};

TEST_F(MeshLibraryTest, PrimitivesAreThereUnderTheirNames) {
  const std::pair<const char*, PrimitiveType> shapes[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
  for (const auto& [name, type] : shapes) {
    EXPECT_EQ(MeshLibrary::Get(name), SharedPrimitiveMesh(type)) << name;
    EXPECT_EQ(MeshLibrary::NameOf(SharedPrimitiveMesh(type).get()), name);
  }
  EXPECT_EQ(MeshLibrary::Get("cube"), nullptr) << "names are exact";
}

TEST_F(MeshLibraryTest, CodeRegisteredMeshesResolveOnFiltersAndResetDropsThem) {
  auto block = std::make_shared<Mesh>("IceBlock");
  ASSERT_TRUE(MeshLibrary::Register("IceBlock", block));
  EXPECT_FALSE(MeshLibrary::Register("", block));
  EXPECT_FALSE(MeshLibrary::Register("Nothing", nullptr));
  // One error for the empty name and one for the null mesh; the accepted registration logs none.
  EXPECT_EQ(log().Count(LogLevel::Error), 2);

  auto* filter = Create("Block").AddComponent<MeshFilter>();
  filter->SetMeshName("IceBlock");
  EXPECT_EQ(filter->sharedMesh(), block);
  filter->meshName = "Cube";  // as a record or content file writes it
  EXPECT_EQ(filter->sharedMesh(), SharedPrimitiveMesh(PrimitiveType::Cube)) << "a changed name is looked up on read";
  filter->mesh().SetName("Edited");
  EXPECT_NE(filter->sharedMesh(), SharedPrimitiveMesh(PrimitiveType::Cube)) << "mesh() still copies before changes";
  // The copy made by mesh() keeps the old name, yet later reads return the copy and do not look
  // "Cube" up again.
  EXPECT_EQ(filter->meshName, "Cube");

  MeshLibrary::ResetToPrimitives();
  EXPECT_EQ(MeshLibrary::Get("IceBlock"), nullptr);
  EXPECT_NE(MeshLibrary::Get("Cube"), nullptr);
}

}  // namespace
}  // namespace engine
