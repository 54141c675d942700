/*
 * Keeps one vertex array with its vertex and index buffers per mesh id and replaces them when the
 * version changes. Get is the way in: for a new or changed mesh it has Upload free the old
 * objects, validate the geometry and interleave it into one buffer. Evict judges age by the frame
 * number Get stamped, so both must be given the same rising count.
 */
#include "engine/gl/internal/mesh_cache.h"

#include <cstddef>
#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// Upload describes this layout to GL as attributes 0 to 3, in this order; a changed field needs
// its attribute call changed too.
struct Vertex {
  float position[3];
  float normal[3];
  float color[4];
  float uv[2];
};

std::string CountMismatch(const char* field, size_t count, size_t positions) {
  return std::string(field) + " has " + std::to_string(count) + " entries for " + std::to_string(positions) +
         " positions";
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [id, entry] : entries_) Release(entry);
}

std::string MeshCache::Validate(const MeshData& m) {
  // Positions set the vertex count; the other attributes may be left empty, but a partly filled
  // one is refused because Upload reads it at every vertex.
  const size_t n = m.positions.size();
  if (!m.normals.empty() && m.normals.size() != n) return CountMismatch("normals", m.normals.size(), n);
  if (!m.colors.empty() && m.colors.size() != n) return CountMismatch("colors", m.colors.size(), n);
  if (!m.uvs.empty() && m.uvs.size() != n) return CountMismatch("uvs", m.uvs.size(), n);
  if (m.indices.size() % 3 != 0)
    return "indices has " + std::to_string(m.indices.size()) + " entries, not a whole number of triangles";
  for (size_t i = 0; i < m.indices.size(); ++i)
    if (m.indices[i] >= n)
      return "indices[" + std::to_string(i) + "] is " + std::to_string(m.indices[i]) + " but there are " +
             std::to_string(n) + " positions";
  return {};
}

void MeshCache::Release(Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  if (e.vbo) glDeleteBuffers(1, &e.vbo);
  if (e.ebo) glDeleteBuffers(1, &e.ebo);
  // Zeroed handles make a second Release harmless, and the zero count marks the entry as having
  // nothing to draw.
  e.vao = e.vbo = e.ebo = 0;
  e.indexCount = 0;
}

void MeshCache::Upload(Entry& e, const MeshDraw& draw) {
  Release(e);
  // Recorded before validation, so a rejected mesh is logged once and not tried again until its
  // version changes.
  e.version = draw.version;
  const MeshData& m = *draw.mesh;
  std::string problem = Validate(m);
  if (!problem.empty()) {
    Log::Error("mesh " + std::to_string(draw.meshId) + " (version " + std::to_string(draw.version) +
               "): " + problem + "; not drawn");
    return;
  }
  if (m.indices.empty()) return;
  std::vector<Vertex> vertices(m.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    Vector3 p = m.positions[i];
    Vector3 nrm = m.normals.empty() ? vec::up : m.normals[i];
    Color c = m.colors.empty() ? Color{} : m.colors[i];
    Vector2 uv = m.uvs.empty() ? Vector2(0.0f) : m.uvs[i];
    v = {{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
  }
  glGenVertexArrays(1, &e.vao);
  glGenBuffers(1, &e.vbo);
  glGenBuffers(1, &e.ebo);
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while e.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
               m.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  e.indexCount = static_cast<GLsizei>(m.indices.size());
  ++uploads_;
}

const MeshCache::Entry& MeshCache::Get(const MeshDraw& draw, uint64_t frame) {
  auto [it, inserted] = entries_.try_emplace(draw.meshId);
  Entry& e = it->second;
  // A new entry starts at version 0, which a draw may also carry, so inserted has to be tested
  // too.
  if (inserted || e.version != draw.version) Upload(e, draw);
  e.lastUsed = frame;
  return e;
}

void MeshCache::Evict(uint64_t frame, uint64_t idleFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Unsigned subtraction: a frame below lastUsed would wrap and evict at once. With idleFrames
    // 60 and last use at 40, the entry survives frame 100 and goes at 101.
    if (frame - it->second.lastUsed > idleFrames) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
