// From ice in the rucksack to a finished building and back from its saved record: the site trigger,
// the construction process, the stack view and the building working together in frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/layers.h"
#include "engine/data/record.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/buildings/building_process_controller.h"
#include "game/buildings/building_trigger.h"
#include "game/world/resources/resource_picked_up.h"
#include "tests/game/buildings/building_fixture.h"

namespace frostpick {

namespace {

using Helpers::Mediator;

class ConstructionRoadTest : public frostpick_test::BuildingWorldTest {
 protected:
  // A fixture member, so the template the stack's prefab is made from outlives the whole test
  // body.
  std::unique_ptr<engine::GameObject> blockTemplate = std::make_unique<engine::GameObject>("IceBlock");
  void TearDown() override { engine::Layers::Reset(); }
};

TEST_F(ConstructionRoadTest, IceFliesIntoTheSiteUntilTheBuildingStandsAndItsRecordRestoresIt) {
  engine::Layers::SetName(8, "Player");
  auto* rucksack = Create("RucksackController").AddComponent<RucksackController>();
  auto* process = Create("BuildingProcess").AddComponent<BuildingProcessController>();
  engine::GameObject& avatar = Create("Avatar");
  avatar.SetLayer(8);
  avatar.transform().SetPosition({0, 0, -20});
  avatar.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  avatar.AddComponent<engine::SphereCollider>();
  engine::GameObject& bag = Create("Rucksack", &avatar.transform());
  // The stack rides on the avatar as its child, so it arrives at the site together with the
  // walker.
  bag.transform().SetLocalPosition({0, 1, -0.5f});
  auto* view = bag.AddComponent<Rucksack>();
  view->iceBlockPrefab = engine::Prefab("IceBlock", *blockTemplate);

  // A cost of 60 gives single-unit batches, since 0.6^0.9 = 0.63 rounds to 1. That makes 60
  // deposits, and the four blocks appear with units 1, 16, 31 and 46.
  Building& hut = NewBuilding("Hut", {.blocks = 4, .decorations = 1, .cost = 60, .position = {0, 0, 10}});
  auto* wall = hut.gameObject().AddComponent<engine::BoxCollider>();
  engine::GameObject& siteObject = Create("HutSite");
  siteObject.transform().SetPosition({0, 0, 10});
  siteObject.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  siteObject.AddComponent<BuildingTrigger>()->building = &hut;
  Step();
  // Needed before the avatar arrives, because requests posted before Init are dropped.
  process->Init(nullptr, rucksack, view);

  // Six pickups of ten.
  for (int i = 0; i < 6; ++i) Mediator::PostInScene(GameMessages::ResourcePickedUp(ResourceType::ICEBLOCK, 10));
  int shown = 0;
  for (const auto& slot : view->blocks) shown += slot.visible ? 1 : 0;
  EXPECT_EQ(shown, 18);  // 60 of 100 on 30 slots

  int completions = 0;
  hut.OnCompleted.Add([&] { ++completions; });
  // Placed straight onto the site; the next physics step sees the overlap and the trigger starts
  // its requests.
  avatar.transform().SetPosition({0, 0, 10});
  // At 60 frames a second this is 120 frames. The deposits need about half of them; the rest lets
  // the last ice blocks and building blocks finish their flights before positions are compared.
  tw.StepSeconds(2.0);  // 60 deposits of one at one a frame

  EXPECT_TRUE(hut.Complete());
  EXPECT_EQ(completions, 1);
  // Six pickups of 10 against 60 deposits of 1 leave exactly nothing, so a request served twice or
  // a lost unit would show.
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 0);
  EXPECT_FALSE(siteObject.activeSelf());
  // The wall has been solid since the 13th unit, as 12 of 60 is exactly a fifth and not more.
  EXPECT_TRUE(wall->enabled());
  for (const auto& slot : view->blocks) EXPECT_FALSE(slot.block->gameObject().activeSelf());
  for (const auto& block : hut.blocks) {
    EXPECT_TRUE(block->gameObject().activeSelf());
    EXPECT_LT(glm::length(block->transform().position() - block->initialPosition), 1e-4f);
  }

  // The saved record, read into a fresh copy of the same building, shows it complete without animation.
  const std::string record = engine::ToJson(hut);
  // Lets the first hut's remaining tweens run out. The tween count at the end is shared by both
  // buildings, so a decoration still popping here would be mistaken for an animation of the loaded
  // one.
  tw.StepSeconds(2.0);
  Building& again = NewBuilding("Hut", {.blocks = 4, .decorations = 1, .cost = 60, .position = {30, 0, 10}});
  int loadedCompletions = 0;
  // Subscribed before the load, because the completion is announced from within the load hook.
  again.OnCompleted.Add([&] { ++loadedCompletions; });
  ASSERT_TRUE(engine::FromJsonOverwrite(record, again));
  // Overwriting the fields alone shows nothing; this hook turns the saved amount into visible
  // blocks, decorations and the completion event.
  again.OnAfterDeserialize();
  EXPECT_EQ(loadedCompletions, 1);
  EXPECT_EQ(ActiveBlocks(again), 4);
  EXPECT_TRUE(DecorationsShown(again));
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace

}  // namespace frostpick
