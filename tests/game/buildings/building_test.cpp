/*
 * Checks how a building turns deposits into visible progress: hidden blocks appear from the lowest
 * up, colliders turn solid part way, and completion reveals the decorations and fires an event.
 * Progress arrives by two paths: a live deposit animates what it reveals, while a loaded record
 * puts the parts in place at once. Time moves only when a test steps it, so an animated value is
 * read either right after the deposit or once its tween has had time to end.
 */
#include "game/buildings/building.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/data/record.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/tween/tween.h"
#include "tests/game/buildings/building_fixture.h"

namespace frostpick {

namespace {

using engine::LogLevel;
using engine::Vector3;

class BuildingTest : public frostpick_test::BuildingWorldTest {
 protected:
  static void Deposit(Building& b, int32_t amount) { b.AddResource(Resource(ResourceType::ICEBLOCK, amount)); }
  static bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }
  // Mirrors a load: the record overwrites the fields it names, then OnAfterDeserialize brings the
  // scene in line with them. ASSERT_TRUE leaves only this helper when a record can't be read, so
  // the calling test still runs on.
  void Load(Building& b, const std::string& record) {
    ASSERT_TRUE(engine::FromJsonOverwrite(record, b)) << record;
    b.OnAfterDeserialize();
  }
};

// The object stays inactive until its parts exist, so that the building meets a finished hierarchy
// when it wakes.
TEST_F(BuildingTest, CreationHidesThePartsOrdersBlocksByHeightAndSwitchesOwnCollidersOff) {
  engine::GameObject& go = Create("Hut");
  go.SetActive(false);
  auto* own = go.AddComponent<engine::BoxCollider>();
  engine::GameObject& root = Create("Blocks", &go.transform());
  root.AddComponent<BuildingBlocksRoot>();
  // Given out of order, so blocks kept in creation order would fail the ascending check below.
  const float heights[] = {3.0f, 1.0f, 2.0f};
  for (float y : heights) Create("Block", &root.transform()).transform().SetLocalPosition({0, y, 0});
  Create("Roof", &root.transform()).AddComponent<NonBuildingBlock>();
  auto* childCollider = Create("Door", &root.transform()).AddComponent<engine::BoxCollider>();
  auto* building = go.AddComponent<Building>();
  go.SetActive(true);

  // The door has no marker, so it is a block too; it stands at height 0 and comes first.
  ASSERT_EQ(building->blocks.size(), 4u);
  float last = -1.0f;
  for (const auto& block : building->blocks) {
    EXPECT_GE(block->initialPosition.y, last);
    last = block->initialPosition.y;
    EXPECT_FALSE(block->gameObject().activeSelf());
  }
  ASSERT_EQ(building->nonBlocks.size(), 1u);
  EXPECT_FALSE(building->nonBlocks[0]->gameObject().activeSelf());
  EXPECT_FALSE(own->enabled());
  // The door object is hidden as a block, yet its collider component keeps its own enabled flag;
  // the switch-off reaches the building's own object, not its children.
  EXPECT_TRUE(childCollider->enabled());
  EXPECT_EQ(building->BuildingBlocksRoot(), root.GetComponent<BuildingBlocksRoot>());
  EXPECT_TRUE(Near(*building->NextBlockPosition(), building->blocks[0]->initialPosition));
  EXPECT_EQ(building->SerializedStateId(), "Hut");
  EXPECT_FALSE(building->Complete());
}

// The kept list stands in for a scene walk: it must hold what the walk finds as buildings come and go.
TEST_F(BuildingTest, EnabledListHoldsWhatASceneWalkFinds) {
  // Both lists are copied and sorted by address, so the comparison is about which buildings are in
  // them and not about their order.
  auto sameAsWalk = [] {
    std::vector<Building*> kept = Building::Enabled();
    std::vector<Building*> walked = engine::FindObjectsOfType<Building>();
    std::sort(kept.begin(), kept.end());
    std::sort(walked.begin(), walked.end());
    return kept == walked;
  };
  EXPECT_TRUE(Building::Enabled().empty());
  Building& a = NewBuilding("A", {});
  Building& b = NewBuilding("B", {});
  engine::GameObject& parent = Create("Copy");
  Building& c = NewBuilding("C", {});
  c.transform().SetParent(&parent.transform());
  EXPECT_EQ(Building::Enabled().size(), 3u);
  EXPECT_TRUE(sameAsWalk());

  // Only the parent is switched off, so C leaves the list because of its ancestor and not its own
  // flag.
  parent.SetActive(false);  // a whole copy of the level put away
  EXPECT_EQ(Building::Enabled().size(), 2u);
  EXPECT_TRUE(sameAsWalk());
  b.gameObject().SetActive(false);
  parent.SetActive(true);
  EXPECT_TRUE(sameAsWalk());
  engine::Object::DestroyImmediate(&a.gameObject());
  EXPECT_EQ(Building::Enabled(), std::vector<Building*>{&c});
  b.gameObject().SetActive(true);
  engine::Object::Destroy(&c.gameObject());
  Step();
  EXPECT_EQ(Building::Enabled(), std::vector<Building*>{&b});
  EXPECT_TRUE(sameAsWalk());
}

TEST_F(BuildingTest, BlocksShowByDepositCount) {
  Building& b = NewBuilding("Hut", {.blocks = 10, .cost = 100});
  int completions = 0;
  b.OnCompleted.Add([&] { ++completions; });
  // Deposits of one unit -> blocks shown, ceil(added / cost × blocks): the first unit already shows a
  // block, each further tenth of the cost one more, so the tenth block comes with the 91st unit.
  const struct {
    // Running totals, not amounts per row: the loop tops up from the last row, for instance 9 more
    // units to go from 1 to 10. The rows must therefore stay in ascending order.
    int deposits;
    int shown;
  } checkpoints[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {90, 9}, {91, 10}, {100, 10}};
  int done = 0;
  for (const auto& c : checkpoints) {
    while (done < c.deposits) Deposit(b, 1), ++done;
    SCOPED_TRACE(c.deposits);
    EXPECT_EQ(ActiveBlocks(b), c.shown);
    EXPECT_EQ(DecorationsShown(b), c.deposits == 100);
    EXPECT_EQ(completions, c.deposits == 100 ? 1 : 0);
  }
  EXPECT_TRUE(b.Complete());
  EXPECT_FLOAT_EQ(b.BuildProgress(), 1.0f);
  // With no block left to place, the position falls back to the building's own.
  EXPECT_TRUE(Near(*b.NextBlockPosition(), b.transform().position()));
}

// The share must exceed 0.2: 1 of 5 is exactly a fifth and stays open, 1 of 7 is about 0.14 and
// stays open too, while 2 of 7, about 0.29, turns solid.
TEST_F(BuildingTest, OwnCollidersTurnSolidAtMoreThanAFifth) {
  // cost, deposited, colliders enabled
  const struct {
    int32_t cost, added;
    bool solid;
  } cases[] = {{100, 20, false}, {100, 21, true}, {5, 1, false}, {5, 2, true}, {7, 1, false}, {7, 2, true}, {1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cost) + "/" + std::to_string(c.added));
    Building& b = NewBuilding("Hut", {.blocks = 2, .cost = c.cost});
    // Added after NewBuilding has returned, and enabled by default, so a row expecting false needs
    // the deposit to switch the collider off, not just leave it alone.
    auto* collider = b.gameObject().AddComponent<engine::BoxCollider>();
    Deposit(b, c.added);
    EXPECT_EQ(collider->enabled(), c.solid);
  }
}

TEST_F(BuildingTest, RefusedDepositsChangeNothingAndASurplusIsCapped) {
  Building& b = NewBuilding("Hut", {.blocks = 4, .cost = 100});
  try {
    b.AddResource(Resource(ResourceType::GOLD, 5));
    FAIL() << "a gold deposit into an ice building must be refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Wrong resource type given");
  }
  EXPECT_EQ(b.ResourcesAdded(), 0);
  EXPECT_EQ(ActiveBlocks(b), 0);

  Deposit(b, 95);
  Deposit(b, 15);  // 10 of it is lost
  EXPECT_EQ(b.ResourcesAdded(), 100);
  try {
    Deposit(b, 1);
    FAIL() << "a complete building must refuse deposits";
  } catch (const std::logic_error& e) {
    // invalid_argument is itself a logic_error, so the text is what tells this refusal from the
    // wrong-type one.
    EXPECT_STREQ(e.what(), "Build already complete");
  }
  EXPECT_EQ(b.ResourcesAdded(), 100);
}

TEST_F(BuildingTest, RevealedBlocksFlyInFromTheFadeInPositionAndDecorationsPop) {
  Building& b = NewBuilding("Hut", {.blocks = 2, .decorations = 1, .cost = 2, .position = {10, 0, 0}});
  // Taken as a world position: the building stands at x = 10, yet the block starts at exactly (0,
  // 5, 0).
  b.blocksFadeInPosition = {0, 5, 0};
  Deposit(b, 1);
  BuildingBlock& first = *b.blocks[0];
  EXPECT_TRUE(Near(first.transform().position(), {0, 5, 0}));
  EXPECT_TRUE(Near(first.transform().localScale(), Vector3(0.1f)));
  tw.StepSeconds(BuildingBlock::kAnimateInSeconds + 0.05);
  EXPECT_TRUE(Near(first.transform().position(), first.initialPosition));
  EXPECT_TRUE(Near(first.transform().localScale(), Vector3(1.0f)));

  Deposit(b, 1);
  engine::Transform& flag = b.nonBlocks[0]->transform();
  EXPECT_TRUE(Near(flag.localScale(), Vector3(Building::kDecorationStartScale)));
  // The whole building pops too: squashed at once, and back where it was designed.
  engine::Transform& root = b.BuildingBlocksRoot()->transform();
  EXPECT_GT(root.localScale().x, 1.05f);
  EXPECT_LT(root.localScale().y, 0.95f);
  // Waits for the longer of the two pops. The second block took off with the same deposit, so the
  // position check at the end also needs its flight to fit in this time.
  tw.StepSeconds(std::max(Building::kDecorationPopSeconds, Building::kCompletionPopSeconds) + 0.05);
  EXPECT_TRUE(Near(flag.localScale(), Vector3(1.0f)));
  EXPECT_TRUE(Near(root.localScale(), Vector3(1.0f)));
  for (const auto& block : b.blocks) EXPECT_TRUE(Near(block->transform().position(), block->initialPosition));
}

TEST_F(BuildingTest, LoadingACompleteRecordShowsEverythingAtOnceAndAnnouncesItOnce) {
  Building& b = NewBuilding("Hut", {.blocks = 5, .decorations = 2, .cost = 100});
  auto* collider = b.gameObject().AddComponent<engine::BoxCollider>();
  collider->SetEnabled(false);
  int completions = 0;
  b.OnCompleted.Add([&] { ++completions; });
  // The record says complete is false while the amount covers the cost: the amount decides, and
  // the event still fires. No time is stepped before the checks, so nothing may be left to a
  // tween.
  Load(b, R"({"resourcesAdded":100,"complete":false})");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ActiveBlocks(b), 5);
  EXPECT_TRUE(DecorationsShown(b));
  for (const auto& block : b.blocks) EXPECT_TRUE(Near(block->transform().position(), block->initialPosition));
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  EXPECT_TRUE(collider->enabled());
}

TEST_F(BuildingTest, LoadedAmountsOutsideTheCostAreClampedWithAWarning) {
  const struct {
    const char* record;
    int32_t expected;
    bool warned;
  } cases[] = {
      {R"({"resourcesAdded":40})", 40, false},
      {R"({"resourcesAdded":150})", 100, true},
      {R"({"resourcesAdded":-5})", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    // Without this, the warning logged for 150 would let the -5 row pass without one of its own.
    log().Clear();
    Building& b = NewBuilding("Hut", {.blocks = 10, .cost = 100});
    Load(b, c.record);
    EXPECT_EQ(b.ResourcesAdded(), c.expected);
    // Integer form of ceil(expected / 10) for ten blocks and a cost of 100: 40 gives 49 / 10 = 4,
    // and 0 gives 9 / 10 = 0.
    EXPECT_EQ(ActiveBlocks(b), (c.expected + 9) / 10);
    EXPECT_EQ(log().ContainsSubstring(LogLevel::Warning, "saved resourcesAdded"), c.warned);
  }
}

TEST_F(BuildingTest, RecordCarriesProgressAndDesignerFields) {
  Building& b = NewBuilding("Hut", {.blocks = 1, .cost = 300});
  Deposit(b, 7);
  // Compared as exact text, so renaming, adding or reordering a field fails here. Without a field
  // filter the record also carries what a designer sets, such as the cost.
  EXPECT_EQ(engine::ToJson(b),
            R"({"resourceCost":300,"resourceType":0,"resourcesAdded":7,"complete":false,)"
            R"("blocksFadeInPosition":{"x":0.0,"y":0.0,"z":0.0}})");
}

TEST_F(BuildingTest, EnableAndDisableAreAnnounced) {
  Building& b = NewBuilding("Hut", {.blocks = 1});
  int enabled = 0, disabled = 0;
  b.OnEnabled.Add([&] { ++enabled; });
  b.OnDisabled.Add([&] { ++disabled; });
  b.gameObject().SetActive(false);
  b.gameObject().SetActive(true);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(enabled, 1);
}

// The bad cost is logged and the building carries on as complete, with progress 1 in place of a
// division by zero.
TEST_F(BuildingTest, ACostBelowOneIsReportedAndCountsAsComplete) {
  Building& b = NewBuilding("Shed", {.blocks = 3, .cost = 0});
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Building 'Shed': resourceCost must be at least 1, got 0"));
  EXPECT_TRUE(b.Complete());
  EXPECT_FLOAT_EQ(b.BuildProgress(), 1.0f);
}

}  // namespace

}  // namespace frostpick
