/*
 * Checks the static name-to-mesh library, both directly and through MeshFilter, which resolves its
 * public meshName against that library when sharedMesh() is read. The library's state outlives a
 * single test, so the fixture puts it back to the built-in shapes afterwards. The cases go from
 * those shapes, through meshes registered by code, to a filter noticing that its name has changed.
 */
#include "engine/render/mesh_library.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_filter.h"
#include "engine/render/primitives.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class MeshLibraryTest : public testing::WorldTest {
 protected:
  void TearDown() override { MeshLibrary::ResetToPrimitives(); }
};

TEST_F(MeshLibraryTest, PrimitivesAreThereUnderTheirNames) {
  const std::pair<const char*, PrimitiveType> shapes[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
  for (const auto& [name, type] : shapes) {
    EXPECT_EQ(MeshLibrary::Get(name), SharedPrimitiveMesh(type)) << name;
    // The reverse lookup goes by pointer, so it only works because Get hands out the same shared
    // mesh and not an equal copy.
    EXPECT_EQ(MeshLibrary::NameOf(SharedPrimitiveMesh(type).get()), name);
  }
  EXPECT_EQ(MeshLibrary::Get("cube"), nullptr) << "names are exact";
}

TEST_F(MeshLibraryTest, CodeRegisteredMeshesResolveOnFiltersAndResetDropsThem) {
  auto block = std::make_shared<Mesh>("IceBlock");
  ASSERT_TRUE(MeshLibrary::Register("IceBlock", block));
  // An empty name and a null mesh are each refused with one logged error, which makes the count of
  // 2 below.
  EXPECT_FALSE(MeshLibrary::Register("", block));
  EXPECT_FALSE(MeshLibrary::Register("Nothing", nullptr));
  EXPECT_EQ(log().Count(LogLevel::Error), 2);

  auto* filter = Create("Block").AddComponent<MeshFilter>();
  filter->SetMeshName("IceBlock");
  EXPECT_EQ(filter->sharedMesh(), block);
  filter->meshName = "Cube";  // as a record or content file writes it
  EXPECT_EQ(filter->sharedMesh(), SharedPrimitiveMesh(PrimitiveType::Cube)) << "a changed name is looked up on read";
  // Renaming through mesh() must touch a private copy, or every user of the shared cube would see
  // "Edited".
  filter->mesh().SetName("Edited");
  EXPECT_NE(filter->sharedMesh(), SharedPrimitiveMesh(PrimitiveType::Cube)) << "mesh() still copies before changes";
  EXPECT_EQ(filter->meshName, "Cube");

  MeshLibrary::ResetToPrimitives();
  EXPECT_EQ(MeshLibrary::Get("IceBlock"), nullptr);
  EXPECT_NE(MeshLibrary::Get("Cube"), nullptr);
}

// A filter keeps the name it looked up in place when it is short and on the heap when it is long; a
// change of name must be seen whatever the lengths on either side, and at the edge between the two.
TEST_F(MeshLibraryTest, FiltersSeeNameChangesOfEveryLength) {
  const std::vector<std::string> names = {"Rock", std::string(47, 'M'), std::string(48, 'M'), std::string(60, 'L'),
                                          std::string(60, 'L') + "2", "Rock2"};
  std::vector<std::shared_ptr<Mesh>> meshes;
  for (const std::string& name : names) {
    meshes.push_back(std::make_shared<Mesh>(name));
    ASSERT_TRUE(MeshLibrary::Register(name, meshes.back()));
  }
  auto* filter = Create("Part").AddComponent<MeshFilter>();
  // Covers short to short (5 to 0), across the 47/48 edge both ways (1, 2, 1), and long to long
  // (3, 4, 3), where the names differ only in their 61st character.
  const size_t order[] = {0, 1, 2, 1, 3, 4, 3, 5, 0, 2, 0};
  for (size_t i : order) {
    filter->meshName = names[i];
    EXPECT_EQ(filter->sharedMesh(), meshes[i]) << names[i];
  }
  // Setting a registered mesh directly also sets meshName to its name.
  filter->SetSharedMesh(meshes[3]);
  EXPECT_EQ(filter->meshName, names[3]);
  filter->meshName = names[4];
  EXPECT_EQ(filter->sharedMesh(), meshes[4]) << "a name set after SetSharedMesh is looked up";
  filter->meshName.clear();
  EXPECT_EQ(filter->sharedMesh(), nullptr);
}

}  // namespace
}  // namespace engine
