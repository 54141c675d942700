/*
 * Checks that a component type comes with the components it requires. Added by name at run time,
 * SplineRenderer gets the missing ones created for it; loaded from a scene file, it has to find
 * them listed, and the file is refused if one is absent.
 */
#include <gtest/gtest.h>

#include "engine/data/internal/scene_file.h"
#include "engine/data/prefab_library.h"
#include "engine/data/reflection.h"
#include "engine/spline/spline_renderer.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class RequiredComponentsTest : public testing::WorldTest {};

TEST_F(RequiredComponentsTest, AddingATypeAddsWhatItRequiresOnceAndInOrder) {
  GameObject& g = Create("Drawn");
  auto* own = g.AddComponent<MeshFilter>();
  AddComponentByName(g, "SplineRenderer");
  EXPECT_EQ(g.GetComponent<MeshFilter>(), own) << "one it already has is kept";
  EXPECT_EQ(g.GetComponents<MeshFilter>().size(), 1u);
  // The MeshFilter that was there, then Spline and MeshRenderer, then SplineRenderer: what is
  // required stands before the type that needs it.
  ASSERT_EQ(g.components().size(), 4u);
  EXPECT_NE(dynamic_cast<Spline*>(g.components()[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<MeshRenderer*>(g.components()[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<SplineRenderer*>(g.components()[3].get()), nullptr);
}

TEST_F(RequiredComponentsTest, ASceneFileMissingARequiredComponentIsRefusedNamingIt) {
  LoadedTrees bad = LoadContentText(R"({"objects": [{"name": "Curve", "components": [{"type": "Spline"},
      {"type": "MeshFilter"}, {"type": "SplineRenderer"}]}]})", "req.json", ContentFileKind::Scene,
                                    PrefabLibrary::Current());
  ASSERT_TRUE(bad.error.has_value());
  EXPECT_NE(bad.error->Text().find("object 'Curve', field 'SplineRenderer': needs a MeshRenderer on the same object"),
            std::string::npos)
      << bad.error->Text();
  // SplineRenderer is listed first, ahead of what it needs, so the check goes by the object's full
  // list and not by its order.
  LoadedTrees good = LoadContentText(R"({"objects": [{"name": "Curve", "components": [{"type": "SplineRenderer"},
      {"type": "Spline"}, {"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]})", "req.json", ContentFileKind::Scene,
                                     PrefabLibrary::Current());
  ASSERT_FALSE(good.error) << good.error->Text();
  EXPECT_EQ(good.roots[0]->components().size(), 4u) << "a file lists them itself: nothing is added twice";
}

}  // namespace
}  // namespace engine
