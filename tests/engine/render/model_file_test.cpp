/*
 * Writes small glTF files into a temporary folder, loads them and checks the resulting mesh:
 * mirrored x, node placement, winding, colours and quantized values. LoadModelFile gives back a
 * null mesh on failure and explains it in the error string passed to it. The library test first
 * points the content directory at the temporary folder, because names under models/ are looked up
 * there. The last test uses no fixture and walks the models in the content directory itself.
 */
#include "engine/render/model_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/content_directory.h"
#include "engine/render/mesh_library.h"
#include "tests/support/temp_path.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// One triangle in glTF's axes, counter-clockwise seen from +z (its front), moved by its node, with a
// linear vertex colour. The buffer is embedded: 3 positions, 3 colours, 3 byte indices.
std::string TriangleGltf(const std::string& indexOverride = "", const std::string& attributes = "") {
  // positions (0,0,0) (1,0,0) (0,1,0); colours linear 0.5 grey, alpha 1; indices 0 1 2
  const char* data = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAPwAAAD8AAAA/AACAPwAAAD8AAAA/AAAAPwAAgD8AAAA/AAAAPwAAAD8AAIA/AAECAA==";
  // An empty argument keeps the valid default, so a test can break one thing and leave the rest of
  // the file intact.
  const std::string attrs = attributes.empty() ? R"({"POSITION": 0, "COLOR_0": 1})" : attributes;
  // The views lie end to end: 3 positions of 12 bytes fill 0 to 35, 3 colours of 16 bytes fill 36
  // to 83, and the indices start at 84. indexOverride changes only the index accessor's count, not
  // the 4 bytes its view holds.
  return std::string(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0, "translation": [0, 2, 0]}],
    "meshes": [{"name": "tri", "primitives": [{"attributes": )") + attrs + R"(, "indices": 2}]}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
      {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC4"},
      {"bufferView": 2, "componentType": 5121, "count": )" + (indexOverride.empty() ? "3" : indexOverride) +
         R"(, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 48},
                    {"buffer": 0, "byteOffset": 84, "byteLength": 4}],
    "buffers": [{"byteLength": 88, "uri": "data:application/octet-stream;base64,)" + data + R"("}]})";
}

class ModelFileTest : public ::testing::Test {
 protected:
  // Creates folder_ along with models; an ofstream does not create missing folders.
  void SetUp() override { std::filesystem::create_directories(folder_ / "models"); }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    // The content directory and the library outlive the fixture, so both are reset, or a later
    // test could be handed a mesh from the deleted folder.
    SetContentDirectory({});
    MeshLibrary::ResetToPrimitives();
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path file = folder_ / "models" / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller loads it.
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path folder_ = testing::UniqueTempPath("models");
};

TEST_F(ModelFileTest, ATriangleComesInMirroredPlacedWithItsFrontAndSrgbColour) {
  std::string error;
  auto mesh = LoadModelFile(Write("tri.gltf", TriangleGltf()), error);
  ASSERT_TRUE(mesh) << error;
  // Vertices keep the file's order: (1, 0, 0) moved by (0, 2, 0) and mirrored gives (-1, 2, 0),
  // while (0, 1, 0) becomes (0, 3, 0).
  ASSERT_EQ(mesh->vertexCount(), 3);
  // x mirrored, the node's translation applied
  EXPECT_EQ(mesh->vertices()[1], Vector3(-1, 2, 0));
  EXPECT_EQ(mesh->vertices()[2], Vector3(0, 3, 0));
  // glTF's front looked along -z; mirrored axes keep the model's front, so the normal still points +z
  ASSERT_EQ(mesh->normals().size(), 3u);
  EXPECT_NEAR(mesh->normals()[0].z, 1.0f, 1e-5f);
  const auto& t = mesh->triangles();
  // Mirroring x turns a triangle's winding round. With the file's order 0, 1, 2 the edges would be
  // (-1, 0, 0) and (0, 1, 0), whose cross product points to -z, so the loader has to reorder the
  // indices as well.
  const Vector3 face = glm::cross(mesh->vertices()[t[1]] - mesh->vertices()[t[0]], mesh->vertices()[t[2]] - mesh->vertices()[t[0]]);
  EXPECT_GT(face.z, 0) << "the winding agrees with the normal";
  // linear 0.5 is sRGB 0.735
  EXPECT_NEAR(mesh->colors()[0].r, 0.7354f, 1e-3f);
  EXPECT_EQ(mesh->colors()[0].a, 1.0f);
}

// The quantized form the browser's package writes: signed shorts for positions, signed normalized
// bytes for normals, each vertex padded to four bytes; the most negative byte reads as -1.
TEST_F(ModelFileTest, SignedQuantizedAttributesReadAsTheirValues) {
  // Each row of four is x, y, z and a padding short, giving (0, 0, 0), (2, 0, 0) and (0, -3, 0).
  // This accessor is not normalized, so 2 reads as 2.
  const std::vector<int16_t> positions = {0, 0, 0, 0, 2, 0, 0, 0, 0, -3, 0, 0};
  // Normalized bytes are divided by 127. -128 would give about -1.008 and has to be clamped to -1,
  // while -127 gives -1 exactly.
  const std::vector<int8_t> normals = {0, 0, 127, 0, -128, 0, 0, 0, 0, -127, 0, 0};
  // The fourth byte only pads the buffer to 40 bytes; the index view is 3 bytes long and leaves it
  // out.
  const std::vector<uint8_t> indices = {0, 1, 2, 0};
  {
    // Binary mode keeps the bytes free of newline translation, and the enclosing block closes the
    // file before the model that refers to it is loaded.
    std::ofstream bin(folder_ / "models" / "q.bin", std::ios::binary);
    bin.write(reinterpret_cast<const char*>(positions.data()), 24);
    bin.write(reinterpret_cast<const char*>(normals.data()), 12);
    bin.write(reinterpret_cast<const char*>(indices.data()), 4);
  }
  std::string error;
  auto mesh = LoadModelFile(Write("q.gltf", R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "extensionsUsed": ["KHR_mesh_quantization"], "extensionsRequired": ["KHR_mesh_quantization"],
    "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2}]}],
    "accessors": [
      {"bufferView": 0, "componentType": 5122, "count": 3, "type": "VEC3", "min": [0,-3,0], "max": [2,0,0]},
      {"bufferView": 1, "componentType": 5120, "normalized": true, "count": 3, "type": "VEC3"},
      {"bufferView": 2, "componentType": 5121, "count": 3, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 24, "byteStride": 8},
                    {"buffer": 0, "byteOffset": 24, "byteLength": 12, "byteStride": 4},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 3}],
    "buffers": [{"byteLength": 40, "uri": "q.bin"}]})"), error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->vertices()[1], Vector3(-2, 0, 0));  // x mirrored
  EXPECT_EQ(mesh->vertices()[2], Vector3(0, -3, 0));
  EXPECT_NEAR(mesh->normals()[0].z, 1.0f, 1e-5f);
  EXPECT_NEAR(mesh->normals()[1].x, 1.0f, 1e-5f);  // -1, mirrored
  EXPECT_NEAR(mesh->normals()[2].y, -1.0f, 1e-5f);
}

TEST_F(ModelFileTest, BrokenFilesAreRefusedNamingTheFileAndTheFault) {
  // Each row names a phrase the error must contain besides the file name. The count of 5 overruns
  // the 4-byte index view, and accessor 7 does not exist because the file defines only 0 to 2.
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"not_json.gltf", "{ this is not json", "not_json.gltf"},
      {"index_past_end.gltf", TriangleGltf("5"), "past the end"},
      {"no_position.gltf", TriangleGltf("", R"({"COLOR_0": 1})"), "no POSITION"},
      {"bad_accessor.gltf", TriangleGltf("", R"({"POSITION": 7})"), "accessor 7"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(LoadModelFile(Write(c.name, c.text), error)) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(LoadModelFile(folder_ / "models" / "missing.gltf", error));
  EXPECT_NE(error.find("missing.gltf"), std::string::npos);
}

TEST_F(ModelFileTest, TheLibraryReadsModelsFromContentOnceAndRefusesPathsOutOfIt) {
  SetContentDirectory(folder_);
  Write("tri.gltf", TriangleGltf());
  // Library names carry no extension: "models/tri" is read from models/tri.gltf.
  auto first = MeshLibrary::Get("models/tri");
  ASSERT_TRUE(first);
  EXPECT_EQ(MeshLibrary::Get("models/tri"), first) << "read once, then kept";
  EXPECT_EQ(MeshLibrary::NameOf(first.get()), "models/tri");
  // This path leads back to a file that exists, so the refusal is for the ".." in the name and not
  // for a missing file.
  EXPECT_FALSE(MeshLibrary::Get("models/../models/tri"));
  EXPECT_FALSE(MeshLibrary::Get("models/absent"));
  EXPECT_FALSE(MeshLibrary::Get("tri")) << "only names under models/ are read from files";
}

// The committed models: each loads, and the generator's faces all point the way their normals do
// (a face turned inside out would be lit from behind and drop out of the shadow map).
TEST(ContentModels, EveryModelLoadsWithFacesAgreeingWithTheirNormals) {
  const std::filesystem::path folder = ContentDirectory() / "models";
  // Counted so that a folder without models fails at the end instead of passing with nothing
  // checked.
  int models = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".gltf") continue;
    ++models;
    std::string error;
    auto mesh = LoadModelFile(entry.path(), error);
    ASSERT_TRUE(mesh) << error;
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    // The loop below indexes normals with vertex indices, so a size mismatch has to stop the test
    // here.
    ASSERT_EQ(n.size(), v.size()) << entry.path();
    ASSERT_EQ(mesh->colors().size(), v.size()) << entry.path();
    int against = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // Only the sign matters, so neither the face nor the summed corner normals are normalized. A
      // face with no area gives 0 and is not counted.
      if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) ++against;
    }
    EXPECT_EQ(against, 0) << entry.path();
  }
  EXPECT_GT(models, 0);
}

}  // namespace
}  // namespace engine
