#include "engine/gl/internal/draw_batches.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

// A draw only the shadow map needs casts in the shadow pass and is drawn in no other; the others as
// before.
TEST(DrawBatches, ADrawOutOfViewOnlyCastsItsShadow) {
  MeshData cube;
  DrawList list;
  list.Reserve(8, 0, 0, 0);
  auto add = [&](bool inView, MaterialMode mode) {
    MeshDraw d;
    d.mesh = &cube;
    d.meshId = 1;
    d.material.mode = mode;
    d.castShadows = mode != MaterialMode::Transparent;
    d.inView = inView;
    list.AddMesh(d);
  };
  add(true, MaterialMode::Lit);
  add(false, MaterialMode::Lit);
  add(false, MaterialMode::Transparent);
  add(true, MaterialMode::Transparent);
  DrawBatches batches;
  batches.Build(list, Matrix4x4(1.0f));
  ASSERT_EQ(batches.opaque().size(), 1u);
  EXPECT_EQ(batches.opaque()[0].instanceCount, 1u);
  ASSERT_EQ(batches.shadowCasters().size(), 1u);
  EXPECT_EQ(batches.shadowCasters()[0].instanceCount, 2u);
  ASSERT_EQ(batches.transparent().size(), 1u);
  EXPECT_EQ(batches.transparent()[0].mesh, &list.meshes()[3]);
}

}  // namespace
}  // namespace engine::gl
