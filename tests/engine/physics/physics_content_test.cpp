// Bodies and colliders set up by content files: the same rules as the setters, applied on entry.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/data/prefab_library.h"
#include "engine/data/internal/scene_file.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

class PhysicsContentTest : public WorldTest {};

TEST_F(PhysicsContentTest, FieldsFromAFileReachPhysicsAndBadOnesAreReplacedWithAnError) {
  // Crate holds only acceptable values and Broken has one bad value in each component, so each
  // replacement and its error can be traced to one field.
  LoadedTrees trees = LoadContentText(R"({ "objects": [
    { "name": "Crate", "components": [
      { "type": "Rigidbody", "fields": { "mass": 2.5, "drag": 0.1, "useGravity": false, "isKinematic": true } },
      { "type": "CapsuleCollider", "fields": { "radius": 0.25, "height": 3, "direction": 2, "center": { "y": 1 } } } ] },
    { "name": "Broken", "components": [
      { "type": "Rigidbody", "fields": { "mass": -1 } },
      { "type": "BoxCollider", "fields": { "size": { "x": 1, "y": 0, "z": 1 } } },
      { "type": "SphereCollider", "fields": { "radius": -2, "isTrigger": true } } ] }
  ] })",
                                      "Physics.json", ContentFileKind::Scene, PrefabLibrary::Current());
  // The roots are moved out by index below, so a failed load must stop the test here.
  ASSERT_FALSE(trees.error) << trees.error->Text();
  GameObject& holder = Create("Holder");
  GameObject& crate = holder.AdoptChild(std::move(trees.roots[0]));
  GameObject& broken = holder.AdoptChild(std::move(trees.roots[1]));

  const auto* body = crate.GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass(), 2.5f);
  EXPECT_FLOAT_EQ(body->drag(), 0.1f);
  EXPECT_FALSE(body->useGravity());
  EXPECT_TRUE(body->isKinematic());
  const auto* capsule = crate.GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
  EXPECT_FLOAT_EQ(capsule->height(), 3.0f);
  EXPECT_EQ(capsule->direction(), 2);
  // The file gives only y; x and z keep their default of 0.
  EXPECT_EQ(capsule->center(), Vector3(0, 1, 0));

  // Each rejected value gives way to a usable one: mass -1 becomes 1, size.y 0 becomes 1 and
  // radius -2 becomes 0.5. The good isTrigger beside the bad radius is still applied.
  EXPECT_FLOAT_EQ(broken.GetComponent<Rigidbody>()->mass(), 1.0f);
  EXPECT_EQ(broken.GetComponent<BoxCollider>()->size(), Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(broken.GetComponent<SphereCollider>()->radius(), 0.5f);
  EXPECT_TRUE(broken.GetComponent<SphereCollider>()->isTrigger());
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Rigidbody on 'Broken': mass must be positive"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "BoxCollider on 'Broken': size.y must be positive"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "SphereCollider on 'Broken': radius must be positive"));
  // Three bad fields give three errors. The count is taken after stepping, so it also shows that
  // the steps neither report them again nor add errors of their own.
  Step(5);  // and the physics runs on sound values
  EXPECT_EQ(log().Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace engine::testing
