#include "engine/gl/internal/draw_batches.h"

#include <algorithm>
#include <cstring>

namespace engine::gl {
namespace {

bool Drawable(const MeshDraw& d) { return d.mesh && d.meshId != 0; }

// Geometry identity (id and version), then texture and lighting: draws with equal keys may share a
// batch (Group checks the parts themselves, so a collision only splits a batch).
uint64_t KeyOf(const MeshDraw& d, bool shaded) {
  uint64_t key = (d.meshId << 24) ^ (static_cast<uint64_t>(d.version) << 2);
  if (shaded) {
    key ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(d.material.texture) >> 4) << 1;
    key = (key & ~uint64_t{1}) | (d.material.mode == MaterialMode::Unlit ? 1u : 0u);
  }
  return key;
}

bool SameBatch(const MeshBatch& b, const MeshDraw& d, bool shaded) {
  if (b.mesh->meshId != d.meshId || b.mesh->version != d.version) return false;
  return !shaded || (b.texture == d.material.texture && b.lit == (d.material.mode != MaterialMode::Unlit));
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
  instance.surface[0] = draw.material.rim;
  instance.surface[1] = draw.material.glow;
  instance.surface[2] = 0;
  instance.surface[3] = 0;
  instances_.push_back(instance);
}

void DrawBatches::Group(const DrawList& list, std::vector<Keyed>& keyed, std::vector<MeshBatch>& out, bool shaded) {
  // Stable within a key: instances keep the list's order, so a frame draws the same every time.
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; });
  const std::vector<MeshDraw>& meshes = list.meshes();
  for (size_t i = 0; i < keyed.size(); ++i) {
    const MeshDraw& draw = meshes[keyed[i].index];
    // Two meshes whose keys collide but whose geometry differs still get draws of their own.
    if (i == 0 || keyed[i].key != keyed[i - 1].key || !SameBatch(out.back(), draw, shaded))
      out.push_back({&draw, static_cast<uint32_t>(instances_.size()), 0, shaded ? draw.material.texture : nullptr,
                     draw.material.mode != MaterialMode::Unlit});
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
  // As much room as the list has (the extraction sizes it from the scene), so a frame with more meshes
  // than ever before does not grow these: every mesh is at most one key, batch and depth, and two instances.
  const size_t room = list.meshes().capacity();
  for (std::vector<Keyed>* keys : {&opaqueKeys_, &shadowKeys_}) keys->reserve(room);
  depths_.reserve(room);
  for (std::vector<MeshBatch>* batches : {&opaque_, &shadows_, &transparent_}) batches->reserve(room);
  instances_.reserve(2 * room);
  const std::vector<MeshDraw>& meshes = list.meshes();
  for (uint32_t i = 0; i < meshes.size(); ++i) {
    const MeshDraw& d = meshes[i];
    if (!Drawable(d)) continue;
    if (d.material.mode == MaterialMode::Transparent) {
      if (d.inView && d.material.color.a > 0) depths_.push_back({(view * d.model[3]).z, i});
      continue;
    }
    if (d.inView) opaqueKeys_.push_back({KeyOf(d, true), i});
    if (d.castShadows) shadowKeys_.push_back({KeyOf(d, false), i});
  }
  Group(list, opaqueKeys_, opaque_, true);
  // Lighting and texture do not matter for depth: every copy of a mesh casts in one draw.
  Group(list, shadowKeys_, shadows_, false);
  std::sort(depths_.begin(), depths_.end(),
            [](const Depth& a, const Depth& b) { return a.z != b.z ? a.z > b.z : a.index < b.index; });
  for (const Depth& d : depths_) {
    transparent_.push_back({&meshes[d.index], static_cast<uint32_t>(instances_.size()), 1,
                            meshes[d.index].material.texture, true});
    AddInstance(meshes[d.index]);
  }
}

}  // namespace engine::gl
