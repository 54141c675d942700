// The "Playground" scene from content: every piece of the procedural visuals at work together.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"
#include "engine/data/content_directory.h"
#include "engine/input/pointer_device.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/scene_pointer_router.h"
#include "game/effects/blob_generator.h"
#include "game/effects/display_polygon_collider_2d.h"
#include "game/effects/draggable_physics_2d.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

using engine::GameObject;

class PlaygroundSceneTest : public engine::testing::WorldTest {
 protected:
  // Loads the real content on a landscape screen and runs one frame so the scene's objects have
  // started. The ASSERT is fatal, so a scene that failed to load ends the test here, before its
  // body looks anything up.
  void SetUp() override {
    engine::Screen::SetSize(1280, 720);
    engine::InstallContent(world());
    world().scenes().LoadScene("Playground");
    Step();
    ASSERT_TRUE(world().scenes().GetSceneByName("Playground"));
    // Even a warning during loading fails the test, with its text as the message.
    for (const auto& e : log().entries()) EXPECT_EQ(e.level, engine::LogLevel::Information) << e.text;
  }
  void TearDown() override { engine::Layers::Reset(); }
  // Turns a world position into the screen coordinates the pointer uses, dropping the depth.
  engine::Vector2 Screen(engine::Vector3 w) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
    return {s.x, s.y};
  }
};

TEST_F(PlaygroundSceneTest, BlobWarpPolygonsAndFlippedCanvasAllRun) {
  GameObject* blob = GameObject::Find("Blob");
  ASSERT_NE(blob, nullptr);
  auto* gen = blob->GetComponent<BlobGenerator>();
  EXPECT_TRUE(gen->generated);
  // The scene asks for 16 rim points where the component's default is 10, so this shows that
  // values from the content arrive.
  EXPECT_EQ(gen->points.size(), 16u);
  EXPECT_NE(gen->center->GetComponent<Helpers::DraggablePhysics2D>(), nullptr);

  const engine::Mesh& sheet = GameObject::Find("Sheet")->GetComponent<engine::MeshFilter>()->mesh();
  // A copy, because sheet refers to the live mesh whose vertices change during the steps below.
  const engine::Vector3 before = sheet.vertices()[60];
  Step(30);
  EXPECT_NE(sheet.vertices()[60], before) << "the wandering control points bend the sheet";

  // Start and first frame, as for any collider whose points stay the same; more than 30 further
  // frames added nothing.
  EXPECT_EQ(GameObject::Find("Floor")->GetComponent<DisplayPolygonCollider2D>()->GenerateCount(), 2);
  EXPECT_EQ(GameObject::Find("Canvas")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1)
      << "landscape against a portrait reference: match height";
  // Turning the screen to portrait must switch the match to width, and one frame is enough for it.
  engine::Screen::SetSize(720, 1280);
  Step();
  EXPECT_EQ(GameObject::Find("Canvas")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 0);
}

TEST_F(PlaygroundSceneTest, PressingTheGemDragsItAndTogglesTheBlob) {
  Step(60);  // everything has landed
  GameObject* gem = GameObject::Find("Gem");
  auto* gen = GameObject::Find("Blob")->GetComponent<BlobGenerator>();
  // Read after the second of settling, and copied, since both later height checks are relative to
  // the resting place.
  const engine::Vector3 start = gem->transform().position();
  auto& pointer = engine::PointerDevice::Of(world());
  pointer.Press(Screen(start));
  Step();
  EXPECT_EQ(engine::ScenePointerRouter::Of(world()).pressedObject(), gem);
  // The blob reacts to a press anywhere on the screen, so grabbing the gem toggles it too.
  EXPECT_TRUE(gen->shrinked) << "every press toggles the blob";
  pointer.MoveTo(Screen(start + engine::Vector3(1.5f, 3, 0)));
  Step(60);
  // The target is 3 units up. The check asks for just over 2, because a spring lets the hanging
  // gem sag below the pointer.
  EXPECT_GT(gem->transform().position().y, start.y + 2) << "held up by the spring";
  pointer.Release(Screen(start + engine::Vector3(1.5f, 3, 0)));
  // One and a half seconds for the fall. The gem may land somewhere else, so it only has to be
  // within 1 unit above its old height.
  Step(90);
  EXPECT_LT(gem->transform().position().y, start.y + 1) << "let go, it falls back";
}

}  // namespace
}  // namespace frostpick
