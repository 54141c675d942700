#pragma once
// GPU copies of meshes, uploaded once per (mesh id, version). Internal to engine/gl: needs a current
// GL context, and must be destroyed while it is still current.
#include "engine/gl/internal/gl_api.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/gl/draw_list.h"

namespace engine::gl {

class MeshCache {
 public:
  struct Entry {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;  // 0: nothing to draw (empty, or rejected with an error)
    uint32_t version = 0;
    uint64_t lastUsed = 0;
  };

  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The GPU mesh for a draw, uploading it when it is new or its version changed. Bad geometry is logged
  // once per version as an error naming the mesh and the field, and yields an entry with nothing to draw.
  const Entry& Get(const MeshDraw& draw, uint64_t frame);
  // Frees meshes that were not drawn in the last `idleFrames` frames.
  void Evict(uint64_t frame, uint64_t idleFrames);
  size_t size() const { return entries_.size(); }
  uint64_t uploads() const { return uploads_; }

  // Why a mesh cannot be drawn, or empty when it can.
  static std::string Validate(const MeshData& mesh);

 private:
  void Upload(Entry& entry, const MeshDraw& draw);
  static void Release(Entry& entry);
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t uploads_ = 0;
};

}  // namespace engine::gl
