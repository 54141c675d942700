/*
 * Finds the mesh through the filter on the same object and derives its world box from the mesh's
 * local one, anew on each call.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/render/mesh_filter.h"

namespace engine {

Mesh* MeshRenderer::drawnMesh() const {
  auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Transform& t = gameObject().transform();
  const Mesh* mesh = drawnMesh();
  if (!mesh) return {t.position(), Vector3(0.0f)};
  const Bounds& local = mesh->bounds();
  const Matrix4x4 m = t.localToWorldMatrix();
  Bounds world{Vector3(m * Vector4(local.center, 1.0f)), Vector3(0.0f)};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the side in x, y and z: i = 5 gives (1, -1, 1).
    const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    world.Encapsulate(Vector3(m * Vector4(local.center + sign * local.extents, 1.0f)));
  }
  return world;
}

}  // namespace engine
