/*
 * Checks that DrawList gathers a frame's items and owns the text given to it. Text lies in one
 * shared byte buffer that UI items refer to, so a string is read back through the list. Clearing
 * empties the lists but keeps their memory for the next frame.
 */
#include "engine/gl/draw_list.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

void Fill(DrawList& list, int n) {
  // Static, because items hold a pointer to the mesh and the list is used after Fill returns.
  static const MeshData mesh;
  for (int i = 0; i < n; ++i) {
    list.AddMesh({&mesh, 7, 1, Matrix4x4(1.0f), {}, true});
    list.AddParticle({Vector3(static_cast<float>(i)), 0.1f, {}});
    list.AddScreenQuad({1, 2}, {3, 4}, {}, i);
    list.AddScreenText("label " + std::to_string(i), {5, 6}, 20, {}, i);
  }
}

TEST(DrawList, TextIsCopiedAndAddressedPerItem) {
  DrawList list;
  std::string source = "first\nline";
  list.AddScreenText(source, {0, 0}, 10, {}, 0);
  list.AddWorldText(Matrix4x4(1.0f), "second", {0, 0}, 10, {}, 0);
  source = "changed";  // the list holds its own copy
  ASSERT_EQ(list.ui().size(), 2u);
  EXPECT_EQ(list.text(list.ui()[0]), "first\nline");
  EXPECT_EQ(list.text(list.ui()[1]), "second");
  EXPECT_EQ(list.ui()[1].space, UiSpace::World);
  EXPECT_EQ(list.ui()[1].align, TextAlign::Center);
}

TEST(DrawList, ClearKeepsStorageSoASteadyFrameDoesNotAllocate) {
  DrawList list;
  Fill(list, 50);
  // Unchanged addresses after an identical second fill show that the storage was reused, not
  // allocated again.
  const void* meshes = list.meshes().data();
  const void* ui = list.ui().data();
  const void* text = list.textBytes().data();
  size_t textCapacity = list.textBytes().capacity();
  list.clear();
  EXPECT_TRUE(list.meshes().empty());
  EXPECT_TRUE(list.ui().empty());
  EXPECT_TRUE(list.textBytes().empty());
  Fill(list, 50);
  EXPECT_EQ(list.meshes().data(), meshes);
  EXPECT_EQ(list.ui().data(), ui);
  EXPECT_EQ(list.textBytes().data(), text);
  EXPECT_EQ(list.textBytes().capacity(), textCapacity);
}

}  // namespace
}  // namespace engine::gl
