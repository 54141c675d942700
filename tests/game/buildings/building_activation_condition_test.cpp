/*
 * Checks that an object is shown or hidden by the state of the building it waits on: a plain
 * building counts once complete, a fridge once its level reaches the one asked for, and inverting
 * swaps the outcomes. The cases with a building hang a conditioned object on it, run a frame for
 * the first decision, then finish or upgrade the building. After an upgrade the active flag is
 * read with no frame stepped, so the condition must answer within that call, even while its own
 * object is inactive.
 */
#include "game/buildings/building_activation_condition.h"

#include <gtest/gtest.h>

#include "game/buildings/fridge_building.h"
#include "tests/game/buildings/economy_fixture.h"

namespace frostpick {
namespace {

using engine::LogLevel;

class ActivationConditionTest : public frostpick_test::EconomyWorldTest {
 protected:
  // An object that waits on `b`, active at the start as the scene has it.
  engine::GameObject& NewConditioned(Building& b, int32_t level = 9999, bool invert = false) {
    engine::GameObject& go = Create("Conditioned");
    auto* c = go.AddComponent<BuildingActivationCondition>();
    c->conditionBuilding = &b;
    c->upgradeLevelNeeded = level;
    c->invert = invert;
    // The fields are set after AddComponent, so the condition must not judge them before this
    // frame.
    Step();
    return go;
  }
};

TEST_F(ActivationConditionTest, CompleteLevelAndInvertTable) {
  struct Row {
    const char* what;
    bool fridge;        // an upgradable condition building (else a plain one)
    int32_t levelNeeded;
    bool invert;
    bool completeFirst; // complete before the condition starts (a loaded game)
    bool atStart, afterCompletion;
  };
  // Completion leaves a fridge at level 0, which meets 0 but not 9999; a plain building ignores
  // the level.
  const Row rows[] = {
      {"plain building: waits for completion", false, 9999, false, false, false, true},
      {"plain building already complete: shown at once", false, 9999, false, true, true, true},
      {"inverted: shown until completion", false, 9999, true, false, true, false},
      {"fridge, level 0 needed: shown at its last block", true, 0, false, false, false, true},
      {"fridge, default level: never shown", true, 9999, false, false, false, false},
      {"fridge, default level inverted: never hidden", true, 9999, true, false, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Building& b = r.fridge ? static_cast<Building&>(NewBuildingOf<FridgeBuilding>("Fridge"))
                           : NewBuildingOf<Building>("Hut");
    // The condition does not exist yet, so it must read the completion when it starts; the second
    // Finish below must then leave the object shown.
    if (r.completeFirst) Finish(b);
    engine::GameObject& go = NewConditioned(b, r.levelNeeded, r.invert);
    EXPECT_EQ(go.activeSelf(), r.atStart);
    Finish(b);
    EXPECT_EQ(go.activeSelf(), r.afterCompletion);
  }
}

TEST_F(ActivationConditionTest, ANextLevelIsSeenAtTheUpgradeThatReachesIt) {
  auto& fridge = NewBuildingOf<FridgeBuilding>("Fridge");
  Finish(fridge);
  engine::GameObject& go = NewConditioned(fridge, 1);
  EXPECT_FALSE(go.activeSelf());
  fridge.Upgrade();
  EXPECT_TRUE(go.activeSelf());
}

TEST_F(ActivationConditionTest, ALevelSeveralUpgradesAwayIsSeenAtTheUpgradeThatReachesIt) {
  auto& fridge = NewBuildingOf<FridgeBuilding>("Fridge");
  // Both start before completion and must keep listening through levels 0, 1 and 2.
  engine::GameObject& shown = NewConditioned(fridge, 3);
  engine::GameObject& hidden = NewConditioned(fridge, 3, true);
  Finish(fridge);  // completion at level 0: both keep waiting
  fridge.Upgrade();
  fridge.Upgrade();  // 2
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_TRUE(hidden.activeSelf());
  fridge.Upgrade();  // 3
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(hidden.activeSelf());
  fridge.Upgrade();  // past it: the condition holds on
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(ActivationConditionTest, AMissingBuildingIsNamedAndLeavesTheObjectAlone) {
  engine::GameObject& go = Create("Lonely");
  // With conditionBuilding unassigned, the first frame logs the error and hides nothing.
  go.AddComponent<BuildingActivationCondition>();
  Step();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "No building set in $Lonely activation condition"));
  EXPECT_TRUE(go.activeSelf());
}

}  // namespace
}  // namespace frostpick
