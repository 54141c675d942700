#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Triangle geometry in the local space of the object that draws it. A plain value shared through
// std::shared_ptr: a MeshFilter holds one, several filters may share one, and MeshFilter::mesh() gives a
// filter its own copy before it is changed.
//
// Triangles are index triples into the vertices; a triangle's front face is the one its corners run
// clockwise around (the normal RecalculateNormals gives points out of that face).
// Normals, uvs and colours are optional: each is either empty or exactly as long as the vertices.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Replaces the vertices, reusing storage (no allocation when the count does not grow). A new count
  // drops normals, uvs and colours of the wrong length and triangles that point past the end, as a
  // mesh must never index outside itself. Bounds are not recalculated: call RecalculateBounds.
  void SetVertices(std::span<const Vector3> vertices);
  // Each refuses (logs an error naming the mesh, keeps the old data, returns false) an array whose
  // length is neither 0 nor the vertex count.
  bool SetNormals(std::span<const Vector3> normals);
  bool SetUVs(std::span<const Vector2> uv);
  bool SetColors(std::span<const Color> colors);
  // Refuses (logs, keeps the old triangles, returns false) a length that is not a multiple of 3 and any
  // index outside [0, vertexCount). Recalculates the bounds, as assigning triangles does.
  bool SetTriangles(std::span<const int> triangles);

  // Vertex normals: the area-weighted average of the front-face normals of the triangles that use each
  // vertex (vertices shared by faces are smoothed; split vertices stay hard). A vertex used by no
  // triangle, or only by degenerate ones, gets (0, 0, 0).
  void RecalculateNormals();
  // The smallest box around the vertices; a mesh without vertices has zero bounds at the origin.
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; ++version_; }

  void Clear();
  // Grows by one on every change, so a renderer knows when to upload the geometry again.
  uint64_t version() const { return version_; }

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
  uint64_t version_ = 0;
};

}  // namespace engine
