#include "engine/gl/internal/draw_batches.h"

#include <algorithm>
#include <cstring>

namespace engine::gl {
namespace {

bool Drawable(const MeshDraw& d) { return d.mesh && d.meshId != 0; }

// Geometry identity first (id and version), lighting last: one key per draw.
uint64_t KeyOf(const MeshDraw& d, bool withLighting) {
  uint64_t key = (d.meshId << 20) ^ (static_cast<uint64_t>(d.version) << 1);
  if (withLighting && d.material.mode == MaterialMode::Unlit) key |= 1;
  return key;
}

}  // namespace

void DrawBatches::AddInstance(const MeshDraw& draw) {
  MeshInstance instance;
  std::memcpy(instance.model, &draw.model[0][0], sizeof(instance.model));
  const Color& c = draw.material.color;
  instance.tint[0] = c.r;
  instance.tint[1] = c.g;
  instance.tint[2] = c.b;
  instance.tint[3] = c.a;
  instances_.push_back(instance);
}

void DrawBatches::Group(const DrawList& list, std::vector<Keyed>& keyed, std::vector<MeshBatch>& out) {
  // Stable within a key: instances keep the list's order, so a frame draws the same every time.
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; });
  const std::vector<MeshDraw>& meshes = list.meshes();
  for (size_t i = 0; i < keyed.size(); ++i) {
    const MeshDraw& draw = meshes[keyed[i].index];
    // Two meshes whose keys collide but whose geometry differs still get draws of their own.
    if (i == 0 || keyed[i].key != keyed[i - 1].key || out.back().mesh->meshId != draw.meshId ||
        out.back().mesh->version != draw.version)
      out.push_back({&draw, static_cast<uint32_t>(instances_.size()), 0, draw.material.mode != MaterialMode::Unlit});
    AddInstance(draw);
    ++out.back().instanceCount;
  }
}

void DrawBatches::Build(const DrawList& list, const Matrix4x4& view) {
  opaqueKeys_.clear();
  shadowKeys_.clear();
  depths_.clear();
  opaque_.clear();
  shadows_.clear();
  transparent_.clear();
  instances_.clear();
  const std::vector<MeshDraw>& meshes = list.meshes();
  for (uint32_t i = 0; i < meshes.size(); ++i) {
    const MeshDraw& d = meshes[i];
    if (!Drawable(d)) continue;
    if (d.material.mode == MaterialMode::Transparent) {
      if (d.material.color.a > 0) depths_.push_back({(view * d.model[3]).z, i});
      continue;
    }
    opaqueKeys_.push_back({KeyOf(d, true), i});
    if (d.castShadows) shadowKeys_.push_back({KeyOf(d, false), i});
  }
  Group(list, opaqueKeys_, opaque_);
  // Lighting does not matter for depth: unlit and lit copies of a mesh cast in one draw.
  Group(list, shadowKeys_, shadows_);
  std::sort(depths_.begin(), depths_.end(),
            [](const Depth& a, const Depth& b) { return a.z != b.z ? a.z > b.z : a.index < b.index; });
  for (const Depth& d : depths_) {
    transparent_.push_back({&meshes[d.index], static_cast<uint32_t>(instances_.size()), 1, true});
    AddInstance(meshes[d.index]);
  }
}

}  // namespace engine::gl
