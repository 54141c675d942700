#pragma once
#include "engine/render/renderer.h"

namespace engine {

class Mesh;

// Draws the mesh of the MeshFilter on the same object with its materials (material i for sub-mesh i;
// meshes here have one sub-mesh, so the first material is the one used).
class MeshRenderer final : public Renderer {
 public:
  // The mesh it would draw now, or nullptr (no filter or no mesh).
  Mesh* drawnMesh() const;
  // The mesh's bounds carried through the object's transform (a box around the eight moved corners).
  // Without a mesh: a box of zero size at the object's world position.
  Bounds bounds() const override;
};

}  // namespace engine
