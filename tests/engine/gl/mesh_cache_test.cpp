/*
 * Checks the text MeshCache::Validate returns for a mesh: each table row damages a fresh triangle
 * in one way, and the answer must be empty or contain the phrase that row expects.
 */
#include "engine/gl/internal/mesh_cache.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

MeshData Triangle() {
  MeshData m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.indices = {0, 1, 2};
  return m;
}

// Geometry checks run before anything reaches the GPU, so they need no context.
TEST(MeshValidate, NamesTheFieldThatDoesNotFit) {
  struct Case {
    const char* what;
    void (*spoil)(MeshData&);
    // Empty means the mesh must pass; otherwise this is a fragment that may stand anywhere in the
    // message.
    const char* expected;
  };
  const Case cases[] = {
      {"fine", [](MeshData&) {}, ""},
      {"optional streams may be empty", [](MeshData& m) { m.normals.clear(); m.colors.clear(); }, ""},
      {"normals", [](MeshData& m) { m.normals = {vec::up}; }, "normals has 1 entries for 3 positions"},
      {"colors", [](MeshData& m) { m.colors.resize(4); }, "colors has 4 entries for 3 positions"},
      {"uvs", [](MeshData& m) { m.uvs.resize(2); }, "uvs has 2 entries for 3 positions"},
      {"partial triangle", [](MeshData& m) { m.indices.push_back(0); }, "not a whole number of triangles"},
      {"index out of range", [](MeshData& m) { m.indices[1] = 3; }, "indices[1] is 3 but there are 3 positions"},
  };
  for (const Case& c : cases) {
    MeshData m = Triangle();
    // One normal per position, added before the row's change, so an optional stream is present and
    // valid by default; the "normals" row then cuts it to 1 entry against 3.
    m.normals.assign(3, vec::up);
    c.spoil(m);
    std::string problem = MeshCache::Validate(m);
    if (*c.expected == 0) EXPECT_EQ(problem, "") << c.what;
    else EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
  }
}

}  // namespace
}  // namespace engine::gl
