// Designers set these components up in scene files: every field by its name.
#include <gtest/gtest.h>

#include "engine/data/internal/scene_file.h"
#include "engine/data/prefab_library.h"
#include "game/buildings/building.h"
#include "game/buildings/building_process_controller.h"
#include "game/buildings/building_trigger.h"
#include "game/world/resources/rucksack.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::ContentFileKind;
using engine::LoadContentText;
using engine::PrefabLibrary;

// Adds nothing to WorldTest, whose world is where the loaded objects are created.
class BuildingContentTest : public engine::testing::WorldTest {};

// Loads one scene text and reads the fields back from the components. Roots follow the order of
// the objects in the text: Hut is 0, HutSite 1, Process 2 and Bag 3, so an object inserted between
// them shifts the indexes used below.
TEST_F(BuildingContentTest, ASceneFileSetsTheDesignerFields) {
  engine::LoadedTrees trees = LoadContentText(R"({"objects": [
    {"name": "Hut", "components": [{"type": "Building", "fields": {"resourceCost": 250, "resourceType": 1}}],
     "children": [{"name": "Blocks", "components": [{"type": "BuildingBlocksRoot"}],
                   "children": [{"name": "Wall"}, {"name": "Flag", "components": [{"type": "NonBuildingBlock"}]}]}]},
    {"name": "HutSite", "components": [{"type": "BuildingTrigger",
                                        "fields": {"addResourceInterval": 0.05, "building": "Hut"}}]},
    {"name": "Process", "components": [{"type": "BuildingProcessController", "fields": {"resourceAdditionPerEvent": 3}}]},
    {"name": "Bag", "components": [{"type": "Rucksack", "fields": {"stackHeight": 5, "stackDepth": 2,
        "deltaHeight": 0.2, "deltaDepth": 0.3, "capacity": 50, "realToVisualMultiplier": 0.5, "iceBlockPrefab": null}}]}
  ]})",
                                              "play.json", ContentFileKind::Scene, PrefabLibrary::Current());
  ASSERT_FALSE(trees.error) << trees.error->Text();
  // Stops the test on a wrong count, because roots[0] to roots[3] are used below. Blocks, Wall and
  // Flag are children inside Hut and are not counted as roots.
  ASSERT_EQ(trees.roots.size(), 4u);

  auto* hut = trees.roots[0]->GetComponent<Building>();
  ASSERT_NE(hut, nullptr);
  EXPECT_EQ(hut->resourceCost, 250);
  // The text stores the number 1, so renumbering the enum would change the meaning of scene files
  // that already use it.
  EXPECT_EQ(hut->resourceType, ResourceType::GOLD);

  auto* site = trees.roots[1]->GetComponent<BuildingTrigger>();
  ASSERT_NE(site, nullptr);
  EXPECT_FLOAT_EQ(site->addResourceInterval, 0.05f);
  // The text names the building only as "Hut". Loading must resolve that name to the Building
  // component of the object in the same file, hence the comparison by address.
  EXPECT_EQ(site->building.get(), hut);

  EXPECT_EQ(trees.roots[2]->GetComponent<BuildingProcessController>()->resourceAdditionPerEvent, 3);

  auto* bag = trees.roots[3]->GetComponent<Rucksack>();
  // The text also gives iceBlockPrefab as null, which has to load without an error.
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->stackHeight, 5);
  EXPECT_EQ(bag->stackDepth, 2);
  EXPECT_FLOAT_EQ(bag->deltaHeight, 0.2f);
  EXPECT_FLOAT_EQ(bag->deltaDepth, 0.3f);
  EXPECT_EQ(bag->capacity, 50);
  EXPECT_FLOAT_EQ(bag->realToVisualMultiplier, 0.5f);
}

}  // namespace

}  // namespace frostpick
