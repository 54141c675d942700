/*
 * Checks the text that tells how far a construction has come, read directly and through a label.
 * The text component is a template over the building type, so a small double with plain fields
 * takes the building's place and tests set the amounts by hand. The label picks up a changed
 * amount when the world is stepped, while a direct call reads it at once.
 */
#include "game/buildings/building_generic_text_output.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/ui/ui_label.h"
#include "game/core/label_display_text.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::GameObject;
using engine::LogLevel;

// Just what the text reads of a building: its cost and the amount deposited.
class BuildingDouble : public engine::MonoBehaviour {
 public:
  // The template finds this field and ResourcesAdded() by name, so both must be spelled as in
  // Building.
  int32_t resourceCost = 100;
  int32_t added = 0;
  int32_t ResourcesAdded() const { return added; }
};
using TextOutput = BuildingGenericTextOutputFor<BuildingDouble>;

class BuildingTextTest : public engine::testing::WorldTest {};

TEST_F(BuildingTextTest, IndexZeroIsTheConstructionProgressOthersFail) {
  GameObject& site = Create("Site");
  auto* building = site.AddComponent<BuildingDouble>();
  building->added = 37;
  auto* output = site.AddComponent<TextOutput>();
  EXPECT_EQ(output->GetDisplayText(0), "BUILD\n37/100");  // before its start too
  Step();
  building->added = 100;
  // The largest int32_t value, which must be printed in full with its ten digits.
  building->resourceCost = 2147483647;
  EXPECT_EQ(output->GetDisplayText(0), "BUILD\n100/2147483647");
  EXPECT_THROW(output->GetDisplayText(1), std::out_of_range);
  EXPECT_THROW(output->GetDisplayText(-1), std::out_of_range);
}

TEST_F(BuildingTextTest, ALabelShowsItAndFollowsDeposits) {
  GameObject& site = Create("Site");
  auto* building = site.AddComponent<BuildingDouble>();
  site.AddComponent<TextOutput>();
  GameObject& g = Create("label");
  auto* binder = g.AddComponent<LabelDisplayTextN>();
  binder->textSource = &site;
  Step();
  EXPECT_EQ(g.GetComponent<engine::UILabel>()->text(), "BUILD\n0/100");
  building->added = 20;
  Step();
  EXPECT_EQ(g.GetComponent<engine::UILabel>()->text(), "BUILD\n20/100");
  // Index 1 makes the source throw, as the test above shows. The exception must not escape from
  // Step(): the label keeps its last text and one error is logged.
  binder->textIndex = 1;
  Step();
  EXPECT_EQ(g.GetComponent<engine::UILabel>()->text(), "BUILD\n20/100");
  EXPECT_EQ(log().Count(LogLevel::Error), 1);
}

TEST_F(BuildingTextTest, WithoutABuildingTheStartSaysSoAndTextsFail) {
  GameObject& site = Create("Lonely");
  auto* output = site.AddComponent<TextOutput>();
  Step();
  const char* text = "BuildingGenericTextOutput on 'Lonely' needs a Building on the same object";
  EXPECT_TRUE(log().Contains(LogLevel::Error, text));
  // std::out_of_range derives from std::logic_error, so a caller that catches the latter handles a
  // bad index and an absent building alike.
  EXPECT_THROW(output->GetDisplayText(0), std::logic_error);
}

}  // namespace

}  // namespace frostpick
