/*
 * Turns a glTF file into one engine mesh. tinygltf parses the file; the nodes are then walked from
 * the scene's roots with the world matrix carried down, and each triangle primitive is read into
 * plain float arrays, checked, converted to the engine's axes and appended to one shared
 * accumulator. The mesh is built from that accumulator at the end. A failing step writes its
 * reason to the error string and returns false, and its callers stop in turn, some putting the
 * mesh or file name in front, so a half-read model never becomes a mesh.
 */
#include "engine/render/model_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// tinygltf's implementation lives in this file only; images are not read (the models carry vertex
// colours), so neither stb_image nor its writer is compiled in.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_INCLUDE_JSON
#include <nlohmann/json.hpp>
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <tiny_gltf.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/data/content_directory.h"

namespace engine {
namespace {

// The sRGB curve: a straight line near black and a power curve above it, so 0.5 becomes about
// 0.735. Clamping first keeps a negative base away from pow.
float LinearToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// A node's transform relative to its parent: its full matrix when it has one, otherwise
// translation, rotation and scale. Parts the file leaves out are empty vectors and are skipped, so
// a bare node gives the identity.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    // glTF lists a matrix column by column, as glm stores it, so the numbers carry over without a
    // transpose.
    glm::dmat4 m = glm::make_mat4(node.matrix.data());
    return glm::mat4(m);
  }
  // Each part is multiplied on the right, so a point is scaled first, then rotated, then moved:
  // with scale 2 and translation (5, 0, 0), x = 1 lands at 7.
  glm::mat4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, glm::vec3(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                                    static_cast<float>(node.translation[2])));
  // glm's quaternion constructor takes w first, hence element 3 in front.
  if (node.rotation.size() == 4)  // glTF stores x, y, z, w
    m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                  static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3)
    m = glm::scale(m, glm::vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                                static_cast<float>(node.scale[2])));
  return m;
}

// Reads one accessor as floats, `width` per element (normalised integers become 0..1). False, with
// `error` set, when the accessor does not fit its buffer or has a type this loader does not read.
bool ReadFloats(const tinygltf::Model& model, int index, int width, std::vector<float>& out, std::string& error) {
  if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) {
    error = "accessor " + std::to_string(index) + " does not exist";
    return false;
  }
  const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
  const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
  // One component fewer than asked for is accepted, so that an RGB colour can be read with width
  // 4. tinygltf reports an unknown type as -1, which the lower bound turns away.
  if (components < width - 1 || components > 4 || a.bufferView < 0 ||
      static_cast<size_t>(a.bufferView) >= model.bufferViews.size()) {
    error = "accessor " + std::to_string(index) + " has an unexpected type or no buffer view";
    return false;
  }
  const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
    error = "buffer view " + std::to_string(a.bufferView) + " names no buffer";
    return false;
  }
  const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (componentSize <= 0) {
    error = "accessor " + std::to_string(index) + " has an unknown component type";
    return false;
  }
  const size_t elementSize = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
  // A stride of 0 means the elements are packed. Position and normal interleaved as floats have a
  // stride of 24 bytes, while each element is still 12.
  const size_t stride = view.byteStride ? view.byteStride : elementSize;
  const size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own size, not a whole stride, because interleaved data may end
  // right after it: 3 elements of 12 bytes at stride 24 need 24 * 2 + 12 = 60 bytes. Both the
  // buffer and the view must hold that much. A count of 0 skips the test, as count - 1 would wrap
  // around.
  if (a.count > 0 && (start + stride * (a.count - 1) + elementSize > data.size() ||
                      a.byteOffset + stride * (a.count - 1) + elementSize > view.byteLength)) {
    error = "accessor " + std::to_string(index) + " reads past the end of its buffer";
    return false;
  }
  // Filled with 1 so that a component the file lacks reads as 1: an RGB colour comes out opaque.
  out.assign(a.count * static_cast<size_t>(width), 1.0f);
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + start + stride * i;
    for (int c = 0; c < std::min(components, width); ++c) {
      float v = 0;
      switch (a.componentType) {
        // Copied bytewise, as the address inside the buffer need not be aligned for a float.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p + 4 * c, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = static_cast<float>(p[c]) / (a.normalized ? 255.0f : 1.0f); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, p + 2 * c, 2);
          v = static_cast<float>(s) / (a.normalized ? 65535.0f : 1.0f);
          break;
        }
        // Signed, as quantized models store positions and normals: normalized, -128 and -32768 read as
        // -1 like the next value up.
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
          const auto b = static_cast<int8_t>(p[c]);
          v = a.normalized ? std::max(static_cast<float>(b) / 127.0f, -1.0f) : static_cast<float>(b);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          int16_t s;
          std::memcpy(&s, p + 2 * c, 2);
          v = a.normalized ? std::max(static_cast<float>(s) / 32767.0f, -1.0f) : static_cast<float>(s);
          break;
        }
        default:
          error = "accessor " + std::to_string(index) + " has a component type this loader does not read";
          return false;
      }
      out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] = v;
    }
  }
  return true;
}

// Reads a primitive's corners as indices into that primitive's own vertices, widened to int. The
// range is checked here because, once primitives are merged, an index past this one's end could
// land on the next one's vertices and pass the mesh's own check.
bool ReadIndices(const tinygltf::Model& model, int index, size_t vertexCount, std::vector<int>& out,
                 std::string& error) {
  if (index < 0) {  // not indexed: the vertices in order
    out.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) out[i] = static_cast<int>(i);
    return true;
  }
  if (static_cast<size_t>(index) >= model.accessors.size()) {
    error = "index accessor " + std::to_string(index) + " does not exist";
    return false;
  }
  const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= model.bufferViews.size()) {
    error = "index accessor " + std::to_string(index) + " has no buffer view";
    return false;
  }
  const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
    error = "buffer view " + std::to_string(a.bufferView) + " names no buffer";
    return false;
  }
  const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  const size_t start = view.byteOffset + a.byteOffset;
  // A component of 8 bytes is a double, which cannot serve as an index; the reading below handles
  // 1, 2 and 4 bytes.
  if (size <= 0 || size == 8 || start + static_cast<size_t>(size) * a.count > data.size()) {
    error = "index accessor " + std::to_string(index) + " reads past the end of its buffer";
    return false;
  }
  out.resize(a.count);
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + start + static_cast<size_t>(size) * i;
    uint32_t v = 0;
    if (size == 1) v = p[0];
    else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); v = s; }
    else std::memcpy(&v, p, 4);
    if (v >= vertexCount) {
      error = "index accessor " + std::to_string(index) + " points at vertex " + std::to_string(v) + " of " +
              std::to_string(vertexCount);
      return false;
    }
    out[i] = static_cast<int>(v);
  }
  return true;
}

// Geometry gathered from the whole model. The vertex arrays grow together, one entry per vertex
// even where a primitive lacks the attribute, so one index means the same vertex in each of them.
struct Merged {
  std::vector<Vector3> positions, normals;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  // The "any" flags tell whether an array holds real data or just fill values. allNormals starts
  // true, and a single primitive without normals clears it for good.
  bool anyNormals = false, anyColors = false, anyUvs = false, allNormals = true;
};

// Appends one primitive to `out`. Attributes and indices are read and checked before the first
// vertex is appended; then the vertices go in, placed by `world` with x mirrored, and last the
// triangles.
bool AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const glm::mat4& world,
                  Merged& out, std::string& error) {
  // A mode of -1, tinygltf's value for an unset one, counts as triangles.
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true;  // points and lines: not drawn
  // A missing attribute gives -1, which the tests below tell apart from accessor 0, a valid index.
  auto attribute = [&](const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  const int position = attribute("POSITION");
  if (position < 0) {
    error = "a primitive has no POSITION";
    return false;
  }
  std::vector<float> p, n, c, t;
  if (!ReadFloats(model, position, 3, p, error)) return false;
  const size_t count = p.size() / 3;
  const int normal = attribute("NORMAL"), color = attribute("COLOR_0"), uv = attribute("TEXCOORD_0");
  if (normal >= 0 && !ReadFloats(model, normal, 3, n, error)) return false;
  if (color >= 0 && !ReadFloats(model, color, 4, c, error)) return false;
  if (uv >= 0 && !ReadFloats(model, uv, 2, t, error)) return false;
  // Compared in floats, so widths count: 4 vertices need 12 for normals, 16 for colours and 8 for
  // uvs. Without this the loop below would read past the shorter array.
  if ((!n.empty() && n.size() != count * 3) || (!c.empty() && c.size() != count * 4) ||
      (!t.empty() && t.size() != count * 2)) {
    error = "a primitive's attributes have different counts";
    return false;
  }
  std::vector<int> indices;
  if (!ReadIndices(model, prim.indices, count, indices, error)) return false;
  if (indices.size() % 3) {
    error = "a primitive's index count is not a multiple of 3";
    return false;
  }
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
  // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  // Taken before this primitive's vertices are appended, so its index 0 maps to its own first
  // vertex: after 100 earlier vertices, index 2 becomes 102.
  const int base = static_cast<int>(out.positions.size());
  for (size_t i = 0; i < count; ++i) {
    glm::vec3 w = world * glm::vec4(p[3 * i], p[3 * i + 1], p[3 * i + 2], 1.0f);
    out.positions.push_back({-w.x, w.y, w.z});
    if (!n.empty()) {
      glm::vec3 m = glm::normalize(normalMatrix * glm::vec3(n[3 * i], n[3 * i + 1], n[3 * i + 2]));
      out.normals.push_back({-m.x, m.y, m.z});
    } else {
      // A placeholder that keeps the array as long as the positions. It never reaches the mesh,
      // since allNormals is cleared below and the normals are then recalculated.
      out.normals.push_back({0, 0, 0});
    }
    // Alpha is not a light intensity, so it skips the sRGB curve. Vertices without a colour become
    // opaque white.
    if (!c.empty())
      out.colors.push_back({LinearToSrgb(c[4 * i]), LinearToSrgb(c[4 * i + 1]), LinearToSrgb(c[4 * i + 2]), c[4 * i + 3]});
    else
      out.colors.push_back({1, 1, 1, 1});
    out.uvs.push_back(t.empty() ? Vector2{0, 0} : Vector2{t[2 * i], t[2 * i + 1]});
  }
  out.anyNormals |= !n.empty();
  out.allNormals &= !n.empty();
  out.anyColors |= !c.empty();
  out.anyUvs |= !t.empty();
  // In both conventions a front face's normal is cross(b - a, c - a) of its corners; mirroring x turns
  // that cross product around, so the corners are swapped, unless the node's own transform mirrors
  // as well and the two cancel.
  const bool flip = glm::determinant(glm::mat3(world)) > 0;
  // With 10 vertices before it, triangle 0, 1, 2 becomes 10, 12, 11 under an unmirrored node.
  // Under scale (-1, 1, 1) the determinant is negative and it stays 10, 11, 12.
  for (size_t i = 0; i < indices.size(); i += 3) {
    out.triangles.push_back(base + indices[i]);
    out.triangles.push_back(base + indices[i + (flip ? 2 : 1)]);
    out.triangles.push_back(base + indices[i + (flip ? 1 : 2)]);
  }
  return true;
}

// Adds a node's mesh and then its children, depth first. The depth limit also ends the recursion
// when a node is listed among its own descendants. Roots have depth 0, so 65 levels are accepted.
bool AddNode(const tinygltf::Model& model, int index, const glm::mat4& parent, Merged& out, int depth,
             std::string& error) {
  if (index < 0 || static_cast<size_t>(index) >= model.nodes.size() || depth > 64) {
    error = "node " + std::to_string(index) + " does not exist or the node tree is too deep";
    return false;
  }
  const tinygltf::Node& node = model.nodes[static_cast<size_t>(index)];
  // The parent stands on the left, so a vertex goes through the node's own transform first and its
  // ancestors' after that.
  const glm::mat4 world = parent * NodeMatrix(node);
  if (node.mesh >= 0) {
    if (static_cast<size_t>(node.mesh) >= model.meshes.size()) {
      error = "node '" + node.name + "' names mesh " + std::to_string(node.mesh) + ", which does not exist";
      return false;
    }
    // A mesh used by two nodes is appended twice, once for each placement.
    for (const tinygltf::Primitive& prim : model.meshes[static_cast<size_t>(node.mesh)].primitives)
      if (!AddPrimitive(model, prim, world, out, error)) {
        error = "mesh '" + model.meshes[static_cast<size_t>(node.mesh)].name + "': " + error;
        return false;
      }
  }
  for (int child : node.children)
    if (!AddNode(model, child, world, out, depth + 1, error)) return false;
  return true;
}

}  // namespace

std::shared_ptr<Mesh> LoadModelFile(const std::filesystem::path& file, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err, warn;
  // The extension alone chooses the parser; the content is not probed.
  const bool binary = file.extension() == ".glb";
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                         : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
  if (!ok) {
    error = file.string() + ": " + (err.empty() ? std::string("cannot be read as glTF") : err);
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    return nullptr;
  }
  Merged merged;
  std::vector<int> roots;
  // A default scene that is unset or out of range falls back to the first one. With no scenes at
  // all the roots stay empty, and the check for triangles below reports it.
  if (model.defaultScene >= 0 && static_cast<size_t>(model.defaultScene) < model.scenes.size())
    roots = model.scenes[static_cast<size_t>(model.defaultScene)].nodes;
  else if (!model.scenes.empty())
    roots = model.scenes.front().nodes;
  for (int root : roots)
    if (!AddNode(model, root, glm::mat4(1.0f), merged, 0, error)) {
      error = file.string() + ": " + error;
      return nullptr;
    }
  if (merged.triangles.empty()) {
    error = file.string() + ": the default scene holds no triangles";
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>(file.stem().string());
  // Vertices go in first, because the other setters measure their arrays and indices against the
  // vertex count.
  mesh->SetVertices(merged.positions);
  if (merged.anyColors) mesh->SetColors(merged.colors);
  if (merged.anyUvs) mesh->SetUVs(merged.uvs);
  // This also computes the bounds, so no separate call is needed.
  mesh->SetTriangles(merged.triangles);
  // Comes after the triangles, from which missing normals are computed. If just one primitive
  // lacked normals, those of the whole mesh are recalculated, including the ones the file gave.
  if (merged.allNormals) mesh->SetNormals(merged.normals);
  else mesh->RecalculateNormals();
  return mesh;
}

// substr stops at the end of a short name, so "Cube" simply fails the comparison. "models/" with
// nothing after it gives "" as well, whichever way the plain-name test goes.
std::string ModelNameOf(std::string_view meshName) {
  constexpr std::string_view prefix = "models/";
  if (meshName.substr(0, prefix.size()) != prefix) return {};
  std::string_view name = meshName.substr(prefix.size());
  return IsPlainContentName(name) ? std::string(name) : std::string();
}

}  // namespace engine
