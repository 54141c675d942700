/*
 * Tests a building that makes ice over time and hands its stock to the rucksack, together with the
 * view that shows the stock as blocks. Stock grows in two ways: by one production step a second
 * while the fridge is complete and enabled, and by a credit on load for the seconds between the
 * saved stamp and the wall clock. Both end at the capacity of the upgrade level. Tests set the
 * wall clock directly and step game time separately, so the two can be checked apart.
 */
#include "game/buildings/fridge_building.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/data/prefab.h"
#include "game/buildings/fridge_view.h"
#include "game/persistence/game_progress_field.h"
#include "tests/game/buildings/economy_fixture.h"

namespace frostpick {
namespace {

using engine::LogLevel;

class FridgeTest : public frostpick_test::EconomyWorldTest {
 protected:
  FridgeBuilding* fridge = nullptr;
  int events = 0;
  int32_t lastEvent = -1;

  void SetUp() override {
    EconomyWorldTest::SetUp();
    fridge = &NewBuildingOf<FridgeBuilding>("Fridge", 300);
    fridge->OnStoredResourceAmountChange.Add([this](int32_t s) {
      ++events;
      lastEvent = s;
    });
    Step();
  }
  // The saved record of a fridge, `complete` or not, with `stock` at level `level`, stamped `secondsAgo`
  // before now.
  std::string Record(bool complete, int32_t stock, int64_t secondsAgo, int32_t level = 0) const {
    // 300 pays the full cost of the fridges this is loaded into, 120 leaves them unfinished. A
    // negative secondsAgo stamps the record in the future. The cost itself isn't in the record, so
    // the fridge must be built with 300.
    return "{\"resourcesAdded\":" + std::to_string(complete ? 300 : 120) +
           ",\"resourceStoredInFridge\":" + std::to_string(stock) + ",\"timestamp\":" +
           std::to_string(static_cast<int64_t>(kNow) - secondsAgo) + ",\"upgradeLevel\":" + std::to_string(level) + "}";
  }
};

// Credit is 10 a second, cut at the level's capacity: 240 at level 0, 750 at level 2. In the last
// row 1.8e9 s × 10 is far beyond an int32_t, so the sum has to be capped before it is narrowed.
TEST_F(FridgeTest, TimeAwayCreditTable) {
  struct Row {
    const char* what;
    bool complete;
    int32_t stock;
    int64_t secondsAgo;
    int32_t level;
    int32_t want;
  };
  const Row rows[] = {
      {"30 s away: 100 + 300, capped at 240", true, 100, 30, 0, 240},
      {"5 s away: 100 + 50", true, 100, 5, 0, 150},
      {"no time away", true, 100, 0, 0, 100},
      {"an unfinished fridge gets nothing", false, 100, 100000, 0, 100},
      {"clock set back an hour: nothing, never less", true, 100, -3600, 0, 100},
      {"a day ahead: at most the capacity", true, 0, 86400, 2, 750},
      {"a stamp of 0 (1970): the capacity", true, 0, static_cast<int64_t>(kNow), 0, 240},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto& f = NewBuildingOf<FridgeBuilding>("Fridge", 300);
    Load(f, Record(r.complete, r.stock, r.secondsAgo, r.level));
    EXPECT_EQ(f.ResourcesStoredInFridge(), r.want);
  }
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "the clock was set back"));
}

// A day with the clock set back, then the clock put right: no time passed, so nothing is credited.
TEST_F(FridgeTest, ASetBackClockKeepsTheLaterStampUntilItPassesIt) {
  Load(*fridge, Record(true, 100, 0));
  wallClock().Set(kNow - 86400);
  // Writing the set-back time here would let the load below credit a day, 864000 blocks, and fill
  // the fridge to 240.
  fridge->OnBeforeSerialize();
  EXPECT_EQ(fridge->Timestamp(), static_cast<int64_t>(kNow));
  const std::string saved = engine::ToJson(*fridge, Persistence::GameProgressField);

  wallClock().Set(kNow);
  auto& later = NewBuildingOf<FridgeBuilding>("Fridge", 300);
  Load(later, saved);
  EXPECT_EQ(later.ResourcesStoredInFridge(), 100);

  wallClock().Set(kNow + 5);  // past the stamp: saves follow the clock again
  later.OnBeforeSerialize();
  EXPECT_EQ(later.Timestamp(), static_cast<int64_t>(kNow) + 5);
}

TEST_F(FridgeTest, OutOfRangeRecordsAreClampedWithAWarning) {
  Load(*fridge, Record(true, 50000, 0, 14));
  EXPECT_EQ(fridge->UpgradeLevel(), 10);
  // The level is settled first, 14 to 10, and the stock is then cut to that level's capacity of
  // 37000.
  EXPECT_EQ(fridge->ResourcesStoredInFridge(), 37000);
  Load(*fridge, Record(true, -7, 0, -2));
  EXPECT_EQ(fridge->UpgradeLevel(), 0);
  EXPECT_EQ(fridge->ResourcesStoredInFridge(), 0);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "saved upgradeLevel 14 is outside 0..10; using 10"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "saved resourceStoredInFridge -7 is outside 0..240"));
}

TEST_F(FridgeTest, ProducesTenASecondOnlyWhenCompleteUpToCapacity) {
  tw.StepSeconds(3);
  EXPECT_EQ(fridge->ResourcesStoredInFridge(), 0);
  Finish(*fridge);
  tw.StepSeconds(25.5);  // 24 production steps fill it; the rest find it full
  EXPECT_EQ(fridge->ResourcesStoredInFridge(), 240);
  // A full fridge still raises its event at each step, with the amount unchanged at 240.
  const int before = events;
  tw.StepSeconds(3.05);
  EXPECT_GE(events - before, 3);
  EXPECT_EQ(lastEvent, 240);
}

// Production pauses while the fridge is switched off (its object or the component) and resumes after.
TEST_F(FridgeTest, ProductionStopsWhileDisabledAndRestartsWhenEnabled) {
  for (bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object inactive" : "component disabled");
    auto& f = NewBuildingOf<FridgeBuilding>("Fridge", 300);
    Step();
    Finish(f);
    // Half seconds keep the readings away from a production step: 2.5 s give 2 steps, 3.5 s give
    // 3. The half second begun before the pause is dropped, since keeping it would bring a fourth
    // step within reach.
    tw.StepSeconds(2.5);
    const int32_t running = f.ResourcesStoredInFridge();
    EXPECT_EQ(running, 20);
    if (wholeObject) f.gameObject().SetActive(false);
    else f.SetEnabled(false);
    tw.StepSeconds(5);
    EXPECT_EQ(f.ResourcesStoredInFridge(), running);
    if (wholeObject) f.gameObject().SetActive(true);
    else f.SetEnabled(true);
    tw.StepSeconds(3.5);
    EXPECT_EQ(f.ResourcesStoredInFridge(), running + 30);
  }
}

TEST_F(FridgeTest, EnteringHandsOverTheWholeStock) {
  Finish(*fridge);
  Load(*fridge, Record(true, 57, 0));
  fridge->InteractStart();
  EXPECT_EQ(Has(ResourceType::ICEBLOCK), 57);
  EXPECT_EQ(fridge->ResourcesStoredInFridge(), 0);
  EXPECT_EQ(lastEvent, 0);
  const int before = events;
  fridge->InteractStart();  // empty: nothing happens
  EXPECT_EQ(Has(ResourceType::ICEBLOCK), 57);
  EXPECT_EQ(events, before);
}

TEST_F(FridgeTest, TextsAndTheUpgradeTable) {
  Load(*fridge, Record(true, 37, 0));
  EXPECT_EQ(fridge->DisplayText1(), "ICE BLOCKS\n37/240");
  EXPECT_EQ(fridge->GetDisplayText(0), "ICE\n37/240");
  EXPECT_EQ(fridge->DisplayText2(), "200");
  EXPECT_EQ(fridge->GetDisplayText(2), "GOLD");
  EXPECT_EQ(fridge->GetDisplayText(3), "BUILD\n300/300");
  EXPECT_THROW(
      {
        try {
          fridge->GetDisplayText(4);
        } catch (const std::out_of_range& e) {
          EXPECT_STREQ(e.what(), "No display text with index 4");
          // Rethrown so that EXPECT_THROW still sees the exception after its text was checked.
          throw;
        }
      },
      std::out_of_range);

  int upgrades = 0;
  fridge->OnBuildingUpgrade().Add([&] {
    ++upgrades;
    // Holds because the record was loaded at level 0 and the level rises before the event: 1 and 1
    // on the first call.
    EXPECT_EQ(fridge->UpgradeLevel(), upgrades);  // listeners see the new level
  });
  fridge->Upgrade();
  fridge->Upgrade();
  EXPECT_EQ(fridge->FridgeCapacity(), 750);
  fridge->Upgrade();
  EXPECT_EQ(fridge->FridgeCapacity(), 1250);
  EXPECT_EQ(fridge->ResourcesStoredInFridge(), 37);  // an upgrade leaves the stock alone
  for (int i = 3; i < 10; ++i) fridge->Upgrade();
  EXPECT_EQ(fridge->UpgradeLevel(), 10);
  EXPECT_FALSE(fridge->CanBeUpgraded());
  EXPECT_EQ(fridge->DisplayText2(), "14000");
  fridge->Upgrade();  // past the tables: refused
  EXPECT_EQ(fridge->UpgradeLevel(), 10);
  EXPECT_EQ(upgrades, 10);
}

TEST_F(FridgeTest, SavedRecordIsTheProgressInOrder) {
  Finish(*fridge);
  Load(*fridge, Record(true, 57, 0, 2));
  fridge->OnBeforeSerialize();
  // The filter leaves out designer fields such as the cost. The complete field reads false even at
  // 300 of 300, so a load must go by the amount.
  EXPECT_EQ(engine::ToJson(*fridge, Persistence::GameProgressField),
            "{\"resourcesAdded\":300,\"complete\":false,\"resourceStoredInFridge\":57,\"timestamp\":" +
                std::to_string(static_cast<int64_t>(kNow)) + ",\"upgradeLevel\":2}");
}

// The count is ceil(stock × 30 / 460): 15 gives 0.98 and so 1, 16 gives 1.04 and so 2. A single
// unit already shows a block, and 459, at 29.93, still shows 30.
TEST(FridgeViewBlocks, CeilOfTheFillTimesTheBlocks) {
  struct Row {
    int32_t stock, want;
  };
  for (const Row r : {Row{460, 30}, Row{459, 30}, Row{15, 1}, Row{16, 2}, Row{1, 1}, Row{0, 0}})
    EXPECT_EQ(FridgeView::ShownBlocks(r.stock, 460, 30), r.want) << r.stock;
}

TEST_F(FridgeTest, ViewShowsBlocksForTheStockOfACompleteFridge) {
  // A second fridge with a view; its block template is a small inactive object outside the scene.
  engine::GameObject& go = Create("ViewFridge");
  go.SetActive(false);
  Create("Blocks", &go.transform()).AddComponent<BuildingBlocksRoot>();
  auto* f = go.AddComponent<FridgeBuilding>();
  f->resourceCost = 100;
  auto* view = go.AddComponent<FridgeView>();
  // No production, or the two seconds after the handover would refill the fridge and show blocks
  // again.
  f->generateResourcesPerSecond = 0;
  view->offset = {1, 2, 0};
  engine::GameObject& block = Create("Block");
  block.SetActive(false);
  view->blockPrefab = engine::Prefab("Block", block);
  go.SetActive(true);
  Step();
  ASSERT_EQ(view->Blocks().size(), 30u);
  // Index 13 lies 3 steps along x and 1 up y: 3 × 1 and 1 × 2 here, 3 × 2 and 1 × 1 after the edit
  // below.
  EXPECT_EQ(view->GetLocalPositionFromIndex(13), engine::Vector3(3, 2, 0));
  EXPECT_EQ(view->Blocks()[13]->localPosition(), engine::Vector3(3, 2, 0));
  EXPECT_EQ(view->ActiveBlockCount(), 0);
  // Blocks are placed only when the layout changes, but then in the same frame (a designer's edit).
  view->offset = {2, 1, 0};
  Step();
  EXPECT_EQ(view->Blocks()[13]->localPosition(), engine::Vector3(6, 1, 0));
  Finish(*f);
  f->Upgrade();  // capacity 460
  // The record names neither the amount paid nor the level, so both keep their values. At a
  // capacity of 460 the stock of 15 shows 1 block; at the first level's 240 it would come to 1.875
  // and show 2.
  Load(*f, "{\"resourceStoredInFridge\":15,\"timestamp\":" + std::to_string(static_cast<int64_t>(kNow)) + "}");
  tw.StepSeconds(0.5);
  EXPECT_EQ(view->ActiveBlockCount(), 1);
  f->InteractStart();
  tw.StepSeconds(2.0);  // blocks leave one after another
  EXPECT_EQ(view->ActiveBlockCount(), 0);
}

}  // namespace
}  // namespace frostpick
