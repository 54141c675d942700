// The designers' fields of the pickup and camera components, as scene and prefab files set them.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/data/content_directory.h"
#include "engine/data/internal/scene_file.h"
#include "engine/data/prefab_library.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_position_trigger.h"
#include "game/world/camera/simple_camera_controller.h"
#include "game/world/resources/resource_pickup.h"
#include "game/world/resources/resource_pickups_spawn_controller.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::Vector3;

// Loads content into a test world and reads the component fields back. Installing the content
// first lets component types, prefabs and layers be found by name; the layer names are reset
// afterwards because they are reached through static calls and would otherwise carry over into the
// next test.
class WorldContentTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override { engine::InstallContent(world()); }
  void TearDown() override { engine::Layers::Reset(); }
  // Parses the text as a scene file; the name is just a label, as nothing is read from disk under
  // it. A failure comes back in the result's error, which tests check before they touch the roots.
  engine::LoadedTrees Load(const char* text) {
    return engine::LoadContentText(text, "Test.json", engine::ContentFileKind::Scene, engine::PrefabLibrary::Current());
  }
};

TEST_F(WorldContentTest, TheIceblockPickupTemplateCarriesABodyATriggerAndTenIce) {
  const engine::Prefab prefab = engine::LoadPrefab("IceblockPickup");
  // An assertion that stops the test, since the next lines dereference the prefab.
  ASSERT_TRUE(prefab);
  const auto* pickup = prefab->GetComponent<ResourcePickup>();
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->resourceAmount, 10);
  EXPECT_EQ(pickup->resourceType, ResourceType::ICEBLOCK);
  ASSERT_NE(prefab->GetComponent<engine::Rigidbody>(), nullptr);
  const auto* trigger = prefab->GetComponent<engine::SphereCollider>();
  ASSERT_NE(trigger, nullptr);
  // As a trigger the sphere reports overlaps without pushing bodies apart.
  EXPECT_TRUE(trigger->isTrigger());
}

TEST_F(WorldContentTest, SceneFilesSetEveryDesignerField) {
  // Object references are written as names, and what they turn into depends on the field: "Avatar"
  // becomes a transform and "Main Camera" a Camera component. Both camera controllers sit on one
  // object and share the field names target and offset, with different offsets, so values given to
  // the wrong component would show.
  engine::LoadedTrees trees = Load(R"({ "objects": [
    { "name": "Avatar", "layer": "Player" },
    { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
    { "name": "Pickups", "components": [
      { "type": "ResourcePickupsSpawnController", "fields": { "iceblockPickupPrefab": "IceblockPickup" } } ] },
    { "name": "CameraRig", "components": [
      { "type": "CameraController", "fields": {
        "target": "Avatar", "offset": { "x": 0, "y": 8, "z": -9 }, "dampingRatio": 0.3, "angularFrequency": 7 } },
      { "type": "SimpleCameraController", "enabled": false, "fields": {
        "camera": "Main Camera", "target": "Avatar", "lookAtOffset": { "y": 1 }, "offset": { "x": 1, "y": 2, "z": 3 },
        "setInstantAtStart": false, "lerpAmount": 0.4, "lerpLookPoint": true, "lerpLookPointAmount": 0.2 } } ] },
    { "name": "SiteView", "components": [
      { "type": "BoxCollider", "fields": { "size": { "x": 6, "y": 3, "z": 6 }, "isTrigger": true } },
      { "type": "CameraPositionTrigger", "fields": { "pos": { "x": 1, "y": 5, "z": 2 }, "duration": 2.5, "offset": false } } ] }
  ] })");
  ASSERT_FALSE(trees.error) << trees.error->Text();
  ASSERT_EQ(trees.roots.size(), 5u);
  // Roots keep the order of the file, so the indexes below depend on it: 0 is Avatar, 1 Main
  // Camera, 2 Pickups, 3 CameraRig and 4 SiteView. Adding an object in the middle shifts them.
  const engine::GameObject& avatar = *trees.roots[0];
  const engine::GameObject& rig = *trees.roots[3];

  const auto* spawner = trees.roots[2]->GetComponent<ResourcePickupsSpawnController>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->IceblockPickupPrefabTemplate().name(), "IceblockPickup");
  EXPECT_TRUE(spawner->IceblockPickupPrefabTemplate());

  const auto* follower = rig.GetComponent<CameraController>();
  ASSERT_NE(follower, nullptr);
  // Compares addresses: the name must lead to the transform of the avatar loaded here, not to a
  // copy.
  EXPECT_EQ(follower->target.get(), &avatar.transform());
  EXPECT_EQ(follower->offset, Vector3(0, 8, -9));
  // 0.3 has no exact float form, hence the tolerant comparison; the whole numbers around it
  // compare exactly.
  EXPECT_FLOAT_EQ(follower->dampingRatio, 0.3f);
  EXPECT_EQ(follower->angularFrequency, 7);

  const auto* simple = rig.GetComponent<SimpleCameraController>();
  ASSERT_NE(simple, nullptr);
  // The flag stands beside "fields" in the text, not inside it, because it belongs to the
  // component in general.
  EXPECT_FALSE(simple->enabled());
  EXPECT_EQ(simple->camera.get(), trees.roots[1]->GetComponent<engine::Camera>());
  EXPECT_EQ(simple->target.get(), &avatar.transform());
  // The text gives y alone; x and z come out as 0.
  EXPECT_EQ(simple->lookAtOffset, Vector3(0, 1, 0));
  EXPECT_EQ(simple->offset, Vector3(1, 2, 3));
  EXPECT_FALSE(simple->setInstantAtStart);
  EXPECT_FLOAT_EQ(simple->lerpAmount, 0.4f);
  EXPECT_TRUE(simple->lerpLookPoint);
  EXPECT_FLOAT_EQ(simple->lerpLookPointAmount, 0.2f);

  const auto* view = trees.roots[4]->GetComponent<CameraPositionTrigger>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->pos, Vector3(1, 5, 2));
  EXPECT_FLOAT_EQ(view->duration, 2.5f);
  // Here offset is a flag, while in the two camera controllers the same name is a vector.
  EXPECT_FALSE(view->offset);
  EXPECT_EQ(trees.roots[4]->GetComponent<engine::BoxCollider>()->size(), Vector3(6, 3, 6));
}

TEST_F(WorldContentTest, ABadFieldIsRefusedNamingObjectAndField) {
  // The scene above loads this field with 7, so it is the fraction in 2.5 that is refused, not the
  // field.
  engine::LoadedTrees trees = Load(R"({ "objects": [
    { "name": "CameraRig", "components": [ { "type": "CameraController", "fields": { "angularFrequency": 2.5 } } ] }
  ] })");
  ASSERT_TRUE(trees.error);
  // Searches for the names within the message, so its other wording can change without breaking
  // the test.
  EXPECT_NE(trees.error->Text().find("CameraRig"), std::string::npos) << trees.error->Text();
  EXPECT_NE(trees.error->Text().find("CameraController.angularFrequency"), std::string::npos) << trees.error->Text();
}

}  // namespace

}  // namespace frostpick
