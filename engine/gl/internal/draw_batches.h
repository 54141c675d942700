#pragma once
// The meshes of a DrawList grouped into instanced draws: every opaque mesh drawn with the same geometry,
// texture and lighting is one draw, whatever its placement and colour (those travel per instance);
// shadow casters group by geometry alone; transparent meshes stay one draw each, back to front, as
// blending needs. Plain data: built and checked without GL, read by the renderer.
#include <cstdint>
#include <vector>

#include "engine/gl/draw_list.h"

namespace engine::gl {

// One instance's data as the mesh shaders read it: the model matrix by columns, the tint, then the
// surface (rim, glow, 0, 0).
struct MeshInstance {
  float model[16];
  float tint[4];
  float surface[4];
};

struct MeshBatch {
  const MeshDraw* mesh = nullptr;  // the geometry (any draw of the batch; they share mesh and version)
  uint32_t firstInstance = 0;      // into instances()
  uint32_t instanceCount = 0;
  const TextureImage* texture = nullptr;  // none for shadow casters (depth only)
  bool lit = true;
};

class DrawBatches {
 public:
  // `view` orders the transparent meshes (farthest first). Reuses its storage: no allocation once it
  // has seen its largest frame.
  void Build(const DrawList& list, const Matrix4x4& view);

  const std::vector<MeshBatch>& opaque() const { return opaque_; }
  const std::vector<MeshBatch>& shadowCasters() const { return shadows_; }
  const std::vector<MeshBatch>& transparent() const { return transparent_; }
  const std::vector<MeshInstance>& instances() const { return instances_; }

 private:
  struct Keyed {
    uint64_t key;
    uint32_t index;
  };
  struct Depth {
    float z;
    uint32_t index;
  };
  void Group(const DrawList& list, std::vector<Keyed>& keyed, std::vector<MeshBatch>& out, bool shaded);
  void AddInstance(const MeshDraw& draw);

  std::vector<Keyed> opaqueKeys_, shadowKeys_;
  std::vector<Depth> depths_;
  std::vector<MeshBatch> opaque_, shadows_, transparent_;
  std::vector<MeshInstance> instances_;
};

}  // namespace engine::gl
