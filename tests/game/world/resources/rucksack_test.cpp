/*
 * Checks the stack of ice blocks that shows how full the rucksack is. The fixture makes a mediator
 * and a controller, and each test then adds a view on a carrier object, with its settings in place
 * before the first step starts it. Amounts mostly change through the controller, whose update
 * events reach the view; the view turns the amount into a number of shown slots and animates those
 * that change. A slot's visible flag switches at once, while its block moves, and on leaving stays
 * active, until the tween ends, so tests let time pass before checking rest positions.
 */
#include "game/world/resources/rucksack.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/mediator.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::Vector3;

// Compares with a small tolerance, because tweened and computed float positions need not match to
// the last bit.
bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }

class RucksackViewTest : public engine::testing::WorldTest {
 protected:
  std::unique_ptr<engine::GameObject> blockTemplate = std::make_unique<engine::GameObject>("IceBlock");
  RucksackController* controller = nullptr;
  Rucksack* view = nullptr;

  // No step here: the controller and the view get their first step together in NewView.
  void SetUp() override {
    Create("Mediator").AddComponent<Helpers::Mediator>();
    controller = Create("RucksackController").AddComponent<RucksackController>();
  }
  // The view on a carrier object at (5, 1, 0); `configure` sets designer fields before it starts.
  template <class F>
  Rucksack& NewView(F configure) {
    engine::GameObject& carrier = Create("Rucksack");
    // Away from the origin, so that a mix-up of local and world positions shows in the checks.
    carrier.transform().SetPosition({5, 1, 0});
    view = carrier.AddComponent<Rucksack>();
    view->iceBlockPrefab = engine::Prefab("IceBlock", *blockTemplate);
    // Runs after the prefab is set, so a test can also take the prefab away again.
    configure(*view);
    Step();
    return *view;
  }
  Rucksack& NewView() {
    return NewView([](Rucksack&) {});
  }
  // Counts the flags and not the active objects, since a leaving block is still active while it
  // flies.
  int Shown() const {
    int n = 0;
    for (const auto& slot : view->blocks) n += slot.visible ? 1 : 0;
    return n;
  }
  void Settle() { tw.StepSeconds(Rucksack::Iceblock::kDuration + 0.05); }
  // Reaches the amount by adding or withdrawing the difference. An equal amount does nothing, as a
  // Resource of 0 would throw.
  void SetIce(int32_t amount) {
    const int32_t now = controller->GetResourceAmount(ResourceType::ICEBLOCK);
    if (amount > now) controller->AddResource(Resource(ResourceType::ICEBLOCK, amount - now));
    else if (amount < now) (void)controller->WithdrawResource(ResourceType::ICEBLOCK, now - amount);
  }
};

TEST_F(RucksackViewTest, SlotsAreMadeOnceHiddenAndStackedInColumns) {
  Rucksack& r = NewView();
  ASSERT_EQ(r.blocks.size(), 30u);
  for (const auto& slot : r.blocks) {
    EXPECT_FALSE(slot.visible);
    EXPECT_FALSE(slot.block->gameObject().activeSelf());
    EXPECT_EQ(slot.block->parent(), &r.transform());
  }
  EXPECT_EQ(r.rucksackController.get(), controller);
  // slot -> rest position: the first column from the bottom up, then the column behind it
  const struct {
    // Ten slots make a column: slot 25 is in column 25 / 10 = 2, at x -0.2, and at height 25 % 10
    // = 5, at y 0.5.
    int i;
    Vector3 pos;
  } cases[] = {{0, {0, 0, 0}}, {9, {0, 0.9f, 0}}, {10, {-0.1f, 0, 0}}, {25, {-0.2f, 0.5f, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_TRUE(Near(r.GetPosByIndex(c.i), c.pos));
    EXPECT_TRUE(Near(r.blocks[static_cast<size_t>(c.i)].originalPos, c.pos));
  }
}

TEST_F(RucksackViewTest, ShownSlotsFollowTheAmount) {
  // multiplier, capacity, ice blocks -> slots shown (of 30)
  const struct {
    // The scaled amount is rounded to a whole number, halves to the even one, and its share of the
    // capacity is then rounded up to slots. 4 of 100 gives 1.2, so 2 slots; 0.5 x 5 = 2.5 counts
    // as 2, and 2 of 10 gives 6; 0.5 x 7 = 3.5 counts as 4 and gives 12.
    float multiplier;
    int32_t capacity, ice;
    size_t shown;
  } cases[] = {
      {1, 100, 0, 0},   {1, 100, 1, 1},    {1, 100, 3, 1},   {1, 100, 4, 2},
      {1, 100, 12, 4},  {1, 100, 99, 30},  {1, 100, 100, 30}, {1, 100, 5000, 30},
      {1, 100, -4, 0},  {0.5f, 10, 5, 6},  {0.5f, 10, 7, 12}, {2, 100, 50, 30},
  };
  Rucksack& r = NewView();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.multiplier << " x " << c.ice << " of " << c.capacity);
    r.realToVisualMultiplier = c.multiplier;
    r.capacity = c.capacity;
    EXPECT_EQ(r.ShownSlotCount(c.ice), c.shown);
    r.UpdateView(c.ice);
    EXPECT_EQ(Shown(), static_cast<int>(c.shown));
    // The shown slots are the lowest ones without gaps. The cases also go down, from 30 to 0, so
    // hiding is covered too.
    for (size_t i = 0; i < r.blocks.size(); ++i) EXPECT_EQ(r.blocks[i].visible, i < c.shown);
  }
}

TEST_F(RucksackViewTest, OnlyIceBlockUpdatesReachTheView) {
  NewView();
  SetIce(12);
  EXPECT_EQ(Shown(), 4);
  controller->AddResource(Resource(ResourceType::GOLD, 500));
  EXPECT_EQ(Shown(), 4);
}

TEST_F(RucksackViewTest, AppearingBlocksDropInAndGrow) {
  Rucksack& r = NewView();
  SetIce(1);
  engine::Transform& block = *r.blocks[0].block;
  EXPECT_TRUE(block.gameObject().activeSelf());
  // Checked before time passes: the update itself puts the block 2 units above its rest place at a
  // tiny scale.
  EXPECT_TRUE(Near(block.localPosition(), {0, 2, 0}));
  EXPECT_TRUE(Near(block.localScale(), Vector3(0.01f)));
  Settle();
  EXPECT_TRUE(Near(block.localPosition(), {0, 0, 0}));
  EXPECT_TRUE(Near(block.localScale(), Vector3(1)));
}

TEST_F(RucksackViewTest, LeavingBlocksFlyUpOrToTheTarget) {
  // With capacity 30 for 30 slots, one ice is one slot.
  Rucksack& r = NewView([](Rucksack& v) { v.capacity = 30; });
  SetIce(3);
  Settle();
  engine::Transform& third = *r.blocks[2].block;
  // Must be worked out while the block rests at full size; once it flies and shrinks,
  // TransformPoint gives another point.
  const Vector3 upward = third.TransformPoint(r.blocks[2].originalPos) + Vector3(0, 2, 0);
  SetIce(2);  // no target yet: up 2 units from the slot's point
  EXPECT_TRUE(third.gameObject().activeSelf());
  Settle();
  EXPECT_TRUE(Near(third.position(), upward));
  EXPECT_TRUE(Near(third.localScale(), Vector3(0.01f)));
  EXPECT_FALSE(third.gameObject().activeSelf());

  r.resourceTweenTarget = Vector3(40, 0, 0);
  SetIce(1);
  engine::Transform& second = *r.blocks[1].block;
  Settle();
  // The target is a world position, not one relative to the carrier.
  EXPECT_TRUE(Near(second.position(), {40, 0, 0}));
  EXPECT_FALSE(second.gameObject().activeSelf());
}

TEST_F(RucksackViewTest, UpdatesThatShowTheSameSlotsAnimateNothing) {
  NewView();
  SetIce(12);
  Settle();
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  // 11 of 100 gives 3.3 slots, rounded up to 4, the same as the 3.6 for 12.
  SetIce(11);  // still four slots
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  EXPECT_EQ(Shown(), 4);
}

TEST_F(RucksackViewTest, ABlockShownAgainMidFlightStaysShown) {
  Rucksack& r = NewView([](Rucksack& v) { v.capacity = 30; });
  SetIce(2);
  Settle();
  SetIce(1);
  Step(2);  // the second block is on its way out
  SetIce(2);
  // Runs past the end of the interrupted flight too; if that flight still hid its block on
  // finishing, the check below would find it inactive.
  Settle();
  engine::Transform& second = *r.blocks[1].block;
  EXPECT_TRUE(second.gameObject().activeSelf());
  EXPECT_TRUE(Near(second.localPosition(), r.blocks[1].originalPos));
  EXPECT_TRUE(Near(second.localScale(), Vector3(1)));
}

TEST_F(RucksackViewTest, LoadedAmountsReachAViewThatStartedFirst) {
  NewView();
  controller->resourceKeys = {ResourceType::ICEBLOCK};
  controller->resourceValues = {40};
  controller->OnAfterDeserialize();
  EXPECT_EQ(Shown(), 12);
}

TEST_F(RucksackViewTest, BadSettingsAreReportedAndReplaced) {
  Rucksack& r = NewView([](Rucksack& v) {
    v.stackHeight = 0;
    v.capacity = -1;
    v.stackDepth = 4;
  });
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Rucksack on 'Rucksack': stackHeight must be at least 1, got 0; using 1"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Rucksack on 'Rucksack': capacity must be at least 1, got -1; using 1"));
  // One high after the replacement and 4 deep: 1 x 4 slots.
  EXPECT_EQ(r.blocks.size(), 4u);
  SetIce(1);
  // The replaced capacity of 1 is filled by a single ice, so the whole stack shows.
  EXPECT_EQ(Shown(), 4);
}

TEST_F(RucksackViewTest, WithoutABlockModelTheStackStaysEmpty) {
  NewView([](Rucksack& v) { v.iceBlockPrefab = engine::Prefab(); });
  EXPECT_TRUE(log().ContainsSubstring(engine::LogLevel::Error, "iceBlockPrefab is not set"));
  // With a model this amount would show 15 slots; here the update still arrives and must do no
  // harm.
  SetIce(50);
  EXPECT_EQ(Shown(), 0);
}

}  // namespace

}  // namespace frostpick
