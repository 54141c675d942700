#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Component {
 public:
  // The mesh as set, possibly shared with other filters; nullptr when none.
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own mesh: on first use a copy of the shared mesh (or a new empty mesh) replaces it, so
  // that changing it never changes another filter's geometry. Later calls return the same copy until
  // SetSharedMesh. The reference lives as long as the filter holds the mesh.
  Mesh& mesh();
  // Makes `mesh` this filter's own (no copy is taken on the next mesh()).
  void SetMesh(std::shared_ptr<Mesh> mesh);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool ownsMesh_ = false;
};

}  // namespace engine
