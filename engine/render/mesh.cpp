/*
 * Stores triangle geometry and keeps its arrays consistent with each other. The vertex count is
 * what the other arrays are checked against, so SetVertices() comes before the other setters.
 * Those check their whole input before copying, so a refused call changes nothing, and each
 * accepted change raises version_.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

template <class T>
void Assign(std::vector<T>& to, std::span<const T> from) {
  to.assign(from.begin(), from.end());
}

bool CountFits(const std::string& mesh, const char* what, size_t count, size_t vertexCount) {
  // Zero is accepted so that an empty span removes the attribute.
  if (count == 0 || count == vertexCount) return true;
  Log::Error("Mesh '" + mesh + "': " + what + " has " + std::to_string(count) + " entries but the mesh has " +
             std::to_string(vertexCount) + " vertices; kept the old " + what);
  return false;
}

}  // namespace

void Mesh::SetVertices(std::span<const Vector3> vertices) {
  Assign(vertices_, vertices);
  const size_t n = vertices_.size();
  // Only lengths are compared: with an unchanged count the old normals stay, even if the shape
  // moved, until they are set or recalculated.
  if (normals_.size() != n) normals_.clear();
  if (uv_.size() != n) uv_.clear();
  if (colors_.size() != n) colors_.clear();
  const bool outside = std::any_of(triangles_.begin(), triangles_.end(),
                                   [n](int i) { return i < 0 || static_cast<size_t>(i) >= n; });
  // One bad index drops the whole list: shrinking from 8 vertices to 4 with index 5 in use leaves
  // no triangles.
  if (outside) triangles_.clear();
  ++version_;
}

bool Mesh::SetNormals(std::span<const Vector3> normals) {
  if (!CountFits(name_, "normals", normals.size(), vertices_.size())) return false;
  Assign(normals_, normals);
  ++version_;
  return true;
}

bool Mesh::SetUVs(std::span<const Vector2> uv) {
  if (!CountFits(name_, "uv", uv.size(), vertices_.size())) return false;
  Assign(uv_, uv);
  ++version_;
  return true;
}

bool Mesh::SetColors(std::span<const Color> colors) {
  if (!CountFits(name_, "colors", colors.size(), vertices_.size())) return false;
  Assign(colors_, colors);
  ++version_;
  return true;
}

bool Mesh::SetTriangles(std::span<const int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh '" + name_ + "': triangles has " + std::to_string(triangles.size()) +
               " indices, not a multiple of 3; kept the old triangles");
    return false;
  }
  const int n = vertexCount();
  for (size_t i = 0; i < triangles.size(); ++i) {
    if (triangles[i] < 0 || triangles[i] >= n) {
      Log::Error("Mesh '" + name_ + "': triangles[" + std::to_string(i) + "] = " + std::to_string(triangles[i]) +
                 " is outside the " + std::to_string(n) + " vertices; kept the old triangles");
      return false;
    }
  }
  Assign(triangles_, triangles);
  // Also raises version_, so there is no increment here.
  RecalculateBounds();
  return true;
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3(0.0f));
  // Written as t + 2 < size because size() - 2 would wrap around on an empty list.
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product's length is twice the area, which is the weight we want.
    const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  for (Vector3& n : normals_) n = Normalized(n);
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    // Starts from a real vertex; starting from zero would stretch the box to the origin.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    // Centre and half size: x from 2 to 6 is stored as 4 and 2.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
  // Raised, not reset, since a number used before could make a renderer take the cleared mesh for
  // one it already uploaded.
  ++version_;
}

}  // namespace engine
