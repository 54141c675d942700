// The library components a designer may place: scene files name them and set their fields.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/internal/scene_file.h"
#include "engine/data/prefab_library.h"
#include "game/core/remember_initial_position.h"
#include "game/core/smoothed_transform.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

class HelpersContentTest : public engine::testing::WorldTest {
 protected:
  // Parses the text as a scene without reading a file; the file name is only passed along with it.
  engine::LoadedTrees Load(const char* text) {
    return engine::LoadContentText(text, "Test.json", engine::ContentFileKind::Scene, engine::PrefabLibrary::Current());
  }
};

TEST_F(HelpersContentTest, SceneFilesPlaceTheSmoothingAndTheRememberedPosition) {
  engine::LoadedTrees trees = Load(R"({ "objects": [
    { "name": "Smoothed", "components": [
      { "type": "SmoothedTransform", "fields": { "positionHistoryLength": 12, "quaternionHistoryLength": 4 } } ] },
    { "name": "Lid", "components": [ { "type": "RememberInitialPosition" } ] }
  ] })");
  // The asserts stop the test here, because after a failed load the roots indexed below might not
  // exist.
  ASSERT_FALSE(trees.error) << trees.error->Text();
  ASSERT_EQ(trees.roots.size(), 2u);
  const auto* smoothed = trees.roots[0]->GetComponent<Helpers::SmoothedTransform>();
  ASSERT_NE(smoothed, nullptr);
  // 12 and 4 differ, so swapped fields would be caught. They are set on this component alone; the
  // second object shows that a component can be placed without a fields entry.
  EXPECT_EQ(smoothed->positionHistoryLength, 12);
  EXPECT_EQ(smoothed->quaternionHistoryLength, 4);
  EXPECT_NE(trees.roots[1]->GetComponent<Helpers::RememberInitialPosition>(), nullptr);
}

}  // namespace

}  // namespace frostpick
