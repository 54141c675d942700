/*
 * Builds the six primitive shapes and makes scene objects from them. Each shape function adds
 * vertices to a Builder, joins them by index and ends with Finish, which copies the arrays into a
 * new Mesh. SharedPrimitiveMesh keeps one result per shape, which CreatePrimitive gives to a new
 * object's filter together with one shared default material.
 */
#include "engine/render/primitives.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// v, n and uv run in parallel, one entry per vertex, and tri holds three indices into them per
// triangle. A corner that needs two normals or two uvs has to be added twice.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> tri;

  int Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<int>(v.size()) - 1;
  }
  // Orders the corners so that the face is front-facing on the side its vertex normals point to
  // (clockwise seen from there): shapes are written without caring about winding.
  void Triangle(int a, int b, int c) {
    // Worked on a Plane cell: with a = (0,0,0), b = (1,0,0), c = (1,0,1) the cross product is
    // (0,-1,0), and its dot with the summed normals (0,3,0) is -3, so b and c are swapped. The
    // normals must therefore be added correctly before the triangle.
    const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    tri.insert(tri.end(), {a, b, c});
  }
  // Split along a-c. The corners must follow the outline in either direction; a crossed order
  // would give overlapping triangles.
  void QuadFace(int a, int b, int c, int d) {  // a-b-c-d around the quad
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUVs(uv);
    m->SetTriangles(tri);
    return m;
  }
};

std::shared_ptr<Mesh> Cube() {
  Builder b;
  const std::array<Vector3, 6> normals{vec::right, -vec::right, vec::up, -vec::up, vec::forward, -vec::forward};
  // Each face adds four vertices of its own, because the normals differ across an edge.
  for (const Vector3& nrm : normals) {
    // Two axes spanning the face.
    const Vector3 u = std::fabs(nrm.y) > 0.5f ? vec::right : glm::cross(vec::up, nrm);
    // On the four side faces this comes out as up, so the texture's v runs upward there. The top
    // and bottom take right for u because the cross product of up with a parallel normal is zero.
    const Vector3 w = glm::cross(nrm, u);
    const Vector3 c = nrm * 0.5f;
    const int a = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
    const int d = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
    const int e = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
    const int f = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
    b.QuadFace(a, d, e, f);
  }
  return b.Finish("Cube");
}

// Rings of latitude from the top pole to the bottom one; `split` > 0 doubles the equator ring and moves
// the upper half up and the lower half down by `split` (a capsule).
std::shared_ptr<Mesh> Rings(const char* name, float radius, float split) {
  Builder b;
  constexpr int kSegments = 24, kRings = 16;
  std::vector<int> previous;
  for (int r = 0; r <= kRings; ++r) {
    const bool equator = split > 0 && r == kRings / 2;
    // For a capsule, row 8 is emitted twice with the same normals, first at +split and then at
    // -split. The quads between the two copies form the straight wall: with split 0.5 it runs from
    // y = 0.5 to y = -0.5, and the poles land at y = 1 and -1.
    for (int pass = 0; pass < (equator ? 2 : 1); ++pass) {
      const float lat = kPi * static_cast<float>(r) / kRings;  // 0 at the top
      const float shift = split > 0 ? ((r < kRings / 2 || (equator && pass == 0)) ? split : -split) : 0.0f;
      std::vector<int> ring;
      // Inclusive, so a ring has 25 vertices for 24 segments: the last one repeats the first one's
      // position but has u = 1 instead of 0. Without it the final segment would run the texture
      // backwards.
      for (int s = 0; s <= kSegments; ++s) {
        const float lon = 2 * kPi * static_cast<float>(s) / kSegments;
        const Vector3 nrm(std::sin(lat) * std::sin(lon), std::cos(lat), std::sin(lat) * std::cos(lon));
        const float vCoord = 1.0f - static_cast<float>(r) / kRings;
        ring.push_back(b.Add(nrm * radius + Vector3(0, shift, 0), nrm,
                             {static_cast<float>(s) / kSegments, vCoord}));
      }
      if (!previous.empty())
        for (int s = 0; s < kSegments; ++s) {
          // Quads that collapse at the poles become single triangles.
          if (r == 1 && !equator) b.Triangle(previous[s], ring[s + 1], ring[s]);
          else if (r == kRings) b.Triangle(previous[s], previous[s + 1], ring[s]);
          else b.QuadFace(previous[s], previous[s + 1], ring[s + 1], ring[s]);
        }
      // Also carries the first equator ring over to the second pass, which joins the two.
      previous = std::move(ring);
    }
  }
  return b.Finish(name);
}

std::shared_ptr<Mesh> Cylinder() {
  Builder b;
  constexpr int kSegments = 24;
  constexpr float kRadius = 0.5f, kHalf = 1.0f;
  // Side vertices have outward normals and the caps below add their own, which keeps the rim a
  // hard edge. Neighbouring segments repeat their common vertices with matching normals, so the
  // side still shades smoothly.
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2 * kPi * static_cast<float>(s) / kSegments, a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
    const Vector3 n0(std::sin(a0), 0, std::cos(a0)), n1(std::sin(a1), 0, std::cos(a1));
    const float u0 = static_cast<float>(s) / kSegments, u1 = static_cast<float>(s + 1) / kSegments;
    const int a = b.Add(n0 * kRadius + Vector3(0, -kHalf, 0), n0, {u0, 0});
    const int c = b.Add(n1 * kRadius + Vector3(0, -kHalf, 0), n1, {u1, 0});
    const int d = b.Add(n1 * kRadius + Vector3(0, kHalf, 0), n1, {u1, 1});
    const int e = b.Add(n0 * kRadius + Vector3(0, kHalf, 0), n0, {u0, 1});
    b.QuadFace(a, c, d, e);
  }
  for (float side : {1.0f, -1.0f}) {
    const Vector3 nrm(0, side, 0);
    const int centre = b.Add({0, side * kHalf, 0}, nrm, {0.5f, 0.5f});
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / kSegments, a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
      // The cap's uvs form a circle of radius 0.5 around (0.5, 0.5). At s = 6 the angle is a
      // quarter turn, giving x = 0.5, z = 0 and uv (1, 0.5).
      const int p = b.Add({std::sin(a0) * kRadius, side * kHalf, std::cos(a0) * kRadius}, nrm,
                          {0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)});
      const int q = b.Add({std::sin(a1) * kRadius, side * kHalf, std::cos(a1) * kRadius}, nrm,
                          {0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)});
      b.Triangle(centre, p, q);
    }
  }
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Plane() {
  Builder b;
  constexpr int kCells = 10;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, vec::up,
            {static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // Rows are 11 vertices long, one more than the cells. For x = 3, z = 2 this is 25, and the
      // cell's corners are 25, 26, 37 and 36.
      const int i = z * (kCells + 1) + x;
      b.QuadFace(i, i + 1, i + kCells + 2, i + kCells + 1);
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
  Builder b;
  // This normal alone decides which side is the front, as Triangle orders the corners to suit it.
  const Vector3 nrm = -vec::forward;
  const int a = b.Add({-0.5f, -0.5f, 0}, nrm, {0, 0});
  const int c = b.Add({0.5f, -0.5f, 0}, nrm, {1, 0});
  const int d = b.Add({0.5f, 0.5f, 0}, nrm, {1, 1});
  const int e = b.Add({-0.5f, 0.5f, 0}, nrm, {0, 1});
  b.QuadFace(a, c, d, e);
  return b.Finish("Quad");
}

const char* NameOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  // Reached only by a value outside the enum.
  return "Primitive";
}

}  // namespace

std::shared_ptr<Mesh> BuildPrimitiveMesh(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Sphere: return Rings("Sphere", 0.5f, 0.0f);
    // The same rings as the sphere, with the halves moved apart by 0.5 each: radius 0.5 plus shift
    // 0.5 gives the total height of 2.
    case PrimitiveType::Capsule: return Rings("Capsule", 0.5f, 0.5f);
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
  }
  return std::make_shared<Mesh>();
}

const std::shared_ptr<Mesh>& SharedPrimitiveMesh(PrimitiveType type) {
  // Indexed by the enum's value, so the size must grow with PrimitiveType. Shapes are built on
  // first request, and the slots are static, which keeps the returned references valid.
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = BuildPrimitiveMesh(type);
  return slot;
}

GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
  // One material for all objects made here; Renderer::material() gives an object its own copy
  // before changes.
  static const std::shared_ptr<Material> kDefaultMaterial = [] {
    auto m = std::make_shared<Material>();
    m->name = "Default-Material";
    return m;
  }();
  GameObject& g = GameObject::Create(name.empty() ? NameOf(type) : std::move(name), parent);
  // Also writes the shape's library name into meshName, provided that the library still holds this
  // mesh.
  g.AddComponent<MeshFilter>()->SetSharedMesh(SharedPrimitiveMesh(type));
  g.AddComponent<MeshRenderer>()->SetSharedMaterial(kDefaultMaterial);
  return g;
}

}  // namespace engine
