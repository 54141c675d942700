/*
 * Checks how a posted request to add resources becomes a deposit. The controller, once Init has
 * given it a rucksack, takes one batch of ice from there and adds it to the building named in the
 * message. The batch grows with the building's cost, and a request that can't be served leaves
 * rucksack and building as they were. Results are read straight after the post, with no frame
 * between, so the tests rely on the mediator delivering at once.
 */
#include "game/buildings/building_process_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/data/prefab.h"
#include "game/world/resources/rucksack.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/game/buildings/building_fixture.h"

namespace frostpick {

namespace {

using GameMessages::TryAddResourceToBuilding;
using Helpers::Mediator;

class BuildingProcessTest : public frostpick_test::BuildingWorldTest {
 protected:
  RucksackController* rucksack = nullptr;
  BuildingProcessController* process = nullptr;
  int rucksackUpdates = 0;

  void SetUp() override {
    BuildingWorldTest::SetUp();
    rucksack = Create("Rucksack").AddComponent<RucksackController>();
    process = Create("BuildingProcess").AddComponent<BuildingProcessController>();
    Step();
    rucksack->OnResourceAmountUpdate.Add([this](ResourceType, int32_t) { ++rucksackUpdates; });
  }
  void Give(int32_t ice) { rucksack->AddResource(Resource(ResourceType::ICEBLOCK, ice)); }
  int32_t Ice() const { return rucksack->GetResourceAmount(ResourceType::ICEBLOCK); }
  // Goes through the mediator instead of calling the controller, so the effects of a missing Init
  // or a double subscription would show up here.
  static void Ask(Building& b) { Mediator::PostInScene(TryAddResourceToBuilding(&b)); }
};

TEST_F(BuildingProcessTest, BatchAndDepositsToCompleteByCost) {
  process->Init(nullptr, rucksack, nullptr);
  // The batch table of the construction process, at the edges of each band. Costs of 46 or less take
  // single units (the bare formula rounds them to 0, which would never finish the building).
  const struct {
    int32_t cost, batch, deposits;
  } rows[] = {
      {1, 1, 1},       {46, 1, 46},     {47, 1, 47},     {100, 1, 100},   {156, 1, 156},
      {157, 2, 79},    {276, 2, 138},   {277, 3, 93},    {402, 3, 134},   {403, 4, 101},
      {531, 4, 133},   {1000, 8, 125},  {2000, 15, 134}, {5000, 34, 148},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.cost);
    // The expected batches fit max(1, round((cost × multiplier / 100)^0.9)): cost 156 gives 1.492
    // and so 1, cost 157 gives 1.501 and so 2. The deposits are cost / batch rounded up: 157 / 2 =
    // 78.5 makes 79.
    EXPECT_EQ(BuildingProcessController::BatchSize(row.cost, 1), row.batch);
    Building& b = NewBuilding("Site", {.blocks = 3, .cost = row.cost});
    Give(row.batch * row.deposits + 1000);
    // Ice left over from earlier rows stays in the rucksack, so the spending is measured as a
    // difference.
    const int32_t before = Ice();
    int deposits = 0;
    // The bound lets one deposit too many through, so a building that doesn't finish gives a wrong
    // count instead of an endless loop.
    while (!b.Complete() && deposits <= row.deposits) {
      Ask(b);
      ++deposits;
    }
    EXPECT_EQ(deposits, row.deposits);
    EXPECT_EQ(b.ResourcesAdded(), row.cost);
    EXPECT_EQ(before - Ice(), row.batch * row.deposits);  // the last batch's surplus left the rucksack too
    Ask(b);  // a complete building takes nothing more
    EXPECT_EQ(before - Ice(), row.batch * row.deposits);
  }
}

TEST_F(BuildingProcessTest, TheMultiplierScalesTheBatch) {
  // 100 × 10 / 100 = 10, and 10^0.9 = 7.94 rounds to 8.
  EXPECT_EQ(BuildingProcessController::BatchSize(100, 10), 8);
  EXPECT_EQ(BuildingProcessController::BatchSize(10, 5), 1);  // 0.5^0.9 = 0.536
  EXPECT_EQ(BuildingProcessController::BatchSize(500, 0), 1);
  EXPECT_EQ(BuildingProcessController::BatchSize(500, -3), 1);
}

TEST_F(BuildingProcessTest, TooFewBlocksForOneBatchTakeNothing) {
  process->Init(nullptr, rucksack, nullptr);
  Building& b = NewBuilding("Market", {.blocks = 3, .cost = 1000});
  // A cost of 1000 takes batches of 8, so 7 blocks are one short; the remainder is not taken as a
  // smaller batch.
  Give(7);
  rucksackUpdates = 0;
  for (int i = 0; i < 5; ++i) Ask(b);
  EXPECT_EQ(Ice(), 7);
  EXPECT_EQ(rucksackUpdates, 0);
  EXPECT_EQ(b.ResourcesAdded(), 0);
  EXPECT_TRUE(log().entries().empty());
}

TEST_F(BuildingProcessTest, RequestsWaitForInitAndTheFirstInitWins) {
  Building& b = NewBuilding("Hut", {.blocks = 3, .cost = 100});
  Give(10);
  Ask(b);
  EXPECT_EQ(b.ResourcesAdded(), 0);

  auto* other = Create("Other").AddComponent<RucksackController>();
  Step();
  process->Init(nullptr, rucksack, nullptr);
  process->Init(nullptr, other, nullptr);
  EXPECT_TRUE(process->Inited());
  // Progress ends at 1 and not 2 because the request posted before Init was dropped, not queued.
  // The other rucksack is empty, so a second Init that took over would have left the hut without
  // this deposit.
  Ask(b);
  EXPECT_EQ(b.ResourcesAdded(), 1);
  EXPECT_EQ(Ice(), 9);
  EXPECT_EQ(Mediator::Find()->SubscriberCount<TryAddResourceToBuilding>(), 1u);
}

TEST_F(BuildingProcessTest, AGoneBuildingIsDropped) {
  process->Init(nullptr, rucksack, nullptr);
  Building& b = NewBuilding("Hut", {.blocks = 3, .cost = 100});
  Give(10);
  // Built while the building still exists and posted after its destruction, so the controller gets
  // a reference whose target is gone.
  TryAddResourceToBuilding message(&b);
  engine::Object::DestroyImmediate(&b.gameObject());
  Mediator::Find()->Post(message);
  EXPECT_EQ(Ice(), 10);
}

// The stack view sends leaving blocks toward the block the deposit reveals; the building's block
// flies in from the rucksack.
TEST_F(BuildingProcessTest, DepositsAimTheStackAtTheNextBlockAndFlyBlocksFromTheRucksack) {
  auto templateRoot = std::make_unique<engine::GameObject>("IceBlock");
  engine::GameObject& carrier = Create("RucksackView");
  carrier.transform().SetPosition({3, 1, 0});
  auto* view = carrier.AddComponent<Rucksack>();
  view->iceBlockPrefab = engine::Prefab("IceBlock", *templateRoot);
  view->stackHeight = 10;
  view->stackDepth = 1;
  view->capacity = 10;  // one slot per ice block
  Step();
  process->Init(nullptr, rucksack, view);

  Building& b = NewBuilding("Hut", {.blocks = 10, .cost = 100, .position = {20, 0, 0}});
  Give(5);
  tw.StepSeconds(0.5);
  const engine::Vector3 firstBlock = b.blocks[0]->initialPosition;
  Ask(b);
  // Before the first deposit the view had no target: the leaving block flew upward.
  ASSERT_TRUE(view->resourceTweenTarget.has_value());
  EXPECT_EQ(*view->resourceTweenTarget, firstBlock);
  EXPECT_EQ(b.blocksFadeInPosition, carrier.transform().position());
  EXPECT_EQ(b.blocks[0]->transform().position(), carrier.transform().position());

  tw.StepSeconds(0.5);
  Ask(b);  // the second deposit's leaving block flies toward the first block
  // Five ice blocks fill slots 0 to 4; the first deposit empties slot 4 and this one slot 3. A
  // leaving block uses the target stored by the deposit before it.
  engine::Transform& leaving = *view->blocks[3].block;
  tw.StepSeconds(Rucksack::Iceblock::kDuration + 0.05);
  EXPECT_LT(glm::length(leaving.position() - firstBlock), 1e-4f);
  EXPECT_FALSE(leaving.gameObject().activeSelf());
}

}  // namespace

}  // namespace frostpick
