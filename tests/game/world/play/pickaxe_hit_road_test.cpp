// The road of a pickaxe hit through the whole play scene, driven only by pointer drags: the avatar
// walks to an ice source, the swing's strikes mine it, every unit pops out as a pickup that the avatar
// collects on its way, the rucksack and the stack on its back grow, the avatar walks into a
// construction site, ice flies from the stack into the building until it stands and its site switches
// off; the next autosave writes the rucksack's and the building's records, and the next run shows the
// building finished at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/data/prefab_library.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/prefs/player_prefs.h"
#include "game/buildings/building.h"
#include "game/buildings/building_block.h"
#include "game/buildings/building_block_markers.h"
#include "game/buildings/building_process_controller.h"
#include "game/buildings/building_trigger.h"
#include "game/core/mediator.h"
#include "game/persistence/save_controller.h"
#include "game/persistence/serialization_controller.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/resources/resource_mined.h"
#include "game/world/resources/resource_picked_up.h"
#include "game/world/resources/resource_pickup.h"
#include "game/world/resources/resource_pickups_spawn_controller.h"
#include "game/world/resources/rucksack.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/engine/prefs/temp_folder.h"
#include "tests/support/play_scene_fixture.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::Vector2;
using engine::Vector3;
using Helpers::Mediator;
using Helpers::MediatorCallback;
using Persistence::SaveController;
using Persistence::SerializationController;
using play_scene_testing::DragUntil;
using play_scene_testing::kFrame;

constexpr int32_t kHutCost = 60;
constexpr int kHutBlocks = 4;

// Counts what the bus carries, as a listener that knows nothing of the others.
class BusLog : public engine::MonoBehaviour {
 public:
  int32_t unitsMined = 0;
  int pickedUp = 0;
  void OnMined(const GameMessages::ResourceMined& m) { unitsMined += m.amount; }
  void OnPickedUp(const GameMessages::ResourcePickedUp&) { ++pickedUp; }
};

struct PlayScene {
  play_scene_testing::Avatar avatar;
  IceBlocksSource* source;
  Rucksack* stack;
  RucksackController* rucksack;
  Building* hut;
  BuildingTrigger* site;
  engine::BoxCollider* hutWall;
  SaveController* save;
  BusLog* bus;
};

// Four blocks stacked from the ground up, a flag, and walls of its own (a solid box).
Building* MakeHut(engine::testing::TestWorld& tw, Vector3 at) {
  engine::GameObject& go = tw.Create("Hut");
  go.SetActive(false);
  go.transform().SetPosition(at);
  engine::GameObject& root = tw.Create("Blocks", &go.transform());
  root.AddComponent<BuildingBlocksRoot>();
  for (int i = 0; i < kHutBlocks; ++i)
    tw.Create("Block" + std::to_string(i), &root.transform()).transform().SetLocalPosition({0, i + 0.5f, 0});
  tw.Create("Flag", &root.transform()).AddComponent<NonBuildingBlock>();
  go.AddComponent<engine::BoxCollider>()->SetSize({2, 4, 2});
  auto* hut = go.AddComponent<Building>();
  hut->resourceCost = kHutCost;
  go.SetActive(true);
  return hut;
}

// The scene in the play scene's order, wired as its bootstrap does: player <- input; mining <- player,
// rucksack, pickaxe; save <- serialization; load; construction <- player, rucksack, stack view.
PlayScene Build(engine::testing::TestWorld& tw, const std::string& dataDir) {
  tw.world().persistentDataPath = dataDir;
  engine::InstallContent(tw.world());  // layer names, prefabs
  engine::Random::InitState(20240611);  // where the pickups are thrown
  PlayScene s{};
  tw.Create("Mediator").AddComponent<Mediator>();
  play_scene_testing::MakeMainCamera(tw);
  engine::GameObject& ground = tw.Create("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});

  s.avatar = play_scene_testing::MakeAvatar(tw, {0, 0, 0}, 2);
  engine::GameObject& blockModel = tw.Create("IceBlockModel");
  blockModel.SetActive(false);
  engine::GameObject& bag = tw.Create("Rucksack", &s.avatar.player->transform());
  bag.transform().SetLocalPosition({0, 1, -0.5f});
  bag.SetActive(false);
  s.stack = bag.AddComponent<Rucksack>();
  s.stack->iceBlockPrefab = engine::Prefab("IceBlockModel", blockModel);
  bag.SetActive(true);

  s.source = play_scene_testing::MakeIceSource(tw, "Ice", {0, 0, 3}, 10);
  s.source->minePerHit = 2;
  play_scene_testing::MakeEffectsLibrary(tw);
  auto* spawner = tw.Create("Pickups").AddComponent<ResourcePickupsSpawnController>();
  spawner->SetIceblockPickupPrefab(engine::LoadPrefab("IceblockPickup"));

  s.hut = MakeHut(tw, {3, 0, 8});
  s.hutWall = s.hut->gameObject().GetComponent<engine::BoxCollider>();
  engine::GameObject& siteObject = tw.Create("HutSite");
  siteObject.transform().SetPosition({0, 0, 8});
  auto* siteVolume = siteObject.AddComponent<engine::BoxCollider>();
  siteVolume->SetIsTrigger(true);
  siteVolume->SetSize({2, 2, 2});
  siteVolume->SetCenter({0, 1, 0});
  s.site = siteObject.AddComponent<BuildingTrigger>();
  s.site->building = s.hut;

  auto* mining = tw.Create("MiningController").AddComponent<MiningController>();
  auto* pickaxe = tw.Create("Pickaxe").AddComponent<Pickaxe>();
  s.rucksack = tw.Create("RucksackController").AddComponent<RucksackController>();
  auto* process = tw.Create("BuildingProcessController").AddComponent<BuildingProcessController>();
  auto* serialization = tw.Create("SerializationController").AddComponent<SerializationController>();
  s.save = tw.Create("SaveController").AddComponent<SaveController>();

  s.bus = tw.Create("BusLog").AddComponent<BusLog>();
  Mediator::Find()->Subscribe(MediatorCallback<GameMessages::ResourceMined>(s.bus, &BusLog::OnMined));
  Mediator::Find()->Subscribe(MediatorCallback<GameMessages::ResourcePickedUp>(s.bus, &BusLog::OnPickedUp));

  tw.Step(1, kFrame);  // every start step runs, the rucksack's and the stack view's first
  s.avatar.player->Init(s.avatar.input);
  mining->Init(*s.avatar.player, *s.rucksack, *pickaxe);
  s.save->Init(*serialization);
  s.save->LoadGame();
  process->Init(s.avatar.player, s.rucksack, s.stack);
  return s;
}

int ShownSlots(const Rucksack& stack) {
  int n = 0;
  for (const Rucksack::Iceblock& slot : stack.blocks) n += slot.visible ? 1 : 0;
  return n;
}
int LivePickups() { return static_cast<int>(engine::FindObjectsOfType<ResourcePickup>().size()); }
int32_t Ice(const PlayScene& s) { return s.rucksack->GetResourceAmount(ResourceType::ICEBLOCK); }
float DistanceToAvatar(const PlayScene& s, Vector3 p) {
  return engine::Distance(s.avatar.player->transform().position(), p);
}

TEST(PickaxeHitRoad, FromADragToAFinishedBuildingThatTheNextRunShowsAtOnce) {
  engine::testing::TempFolder folder;
  int32_t iceLeft = 0;
  {
    engine::testing::TestWorld tw;
    PlayScene s = Build(tw, folder.path().string());
    ASSERT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(s.stack->blocks.size(), 30u);
    EXPECT_EQ(ShownSlots(*s.stack), 0);
    EXPECT_TRUE(s.site->gameObject().activeSelf());

    // 1. Drag up the screen to the source.
    const Vector3 sourceAt = s.source->transform().position();
    ASSERT_GE(DragUntil(tw, {0, 150}, [&] { return DistanceToAvatar(s, sourceAt) < 0.8f; }), 0);

    // 2. The swing fades in and its strikes take two units each until the source is empty; every unit
    //    pops out as a pickup.
    int mostPickupsAtOnce = 0;
    int framesWithAPickupInFlight = 0;  // taken (credited) but still on its way into the avatar
    for (int frame = 0; frame < 400 && !s.source->Empty(); ++frame) {
      tw.Step(1, kFrame);
      mostPickupsAtOnce = std::max(mostPickupsAtOnce, LivePickups());
      for (ResourcePickup* pickup : engine::FindObjectsOfType<ResourcePickup>())
        if (pickup->PickedUp()) ++framesWithAPickupInFlight;
    }
    ASSERT_TRUE(s.source->Empty());
    EXPECT_EQ(s.bus->unitsMined, 10);
    EXPECT_GE(mostPickupsAtOnce, 2) << "each strike pops out its two units as pickups";
    EXPECT_GE(framesWithAPickupInFlight, 4) << "a taken pickup flies into the avatar before it goes";

    // 3. Those that land by the avatar are collected at once; walking on across the spot collects the
    //    rest. Each is credited once, at the touch, then flies into the avatar and is gone.
    ASSERT_GE(DragUntil(tw, {0, 150}, [&] { return s.avatar.player->transform().position().z > 4.5f; }), 0);
    tw.StepSeconds(0.5, kFrame);
    EXPECT_EQ(LivePickups(), 0) << "every pickup collected and its flight over";
    EXPECT_EQ(s.bus->pickedUp, 10);
    EXPECT_EQ(Ice(s), 100);

    // 4. The stack on the avatar's back shows the rucksack: 100 of a capacity of 100 on 30 slots.
    EXPECT_EQ(ShownSlots(*s.stack), 30);
    for (const Rucksack::Iceblock& slot : s.stack->blocks) EXPECT_TRUE(slot.block->gameObject().activeSelf());

    // 5. Into the site: one batch a frame leaves the rucksack, flies from the stack into the hut and
    //    reveals its blocks from the bottom up; the walls turn solid past a fifth of the cost.
    int completions = 0;
    s.hut->OnCompleted.Add([&] { ++completions; });
    EXPECT_FALSE(s.hutWall->enabled());
    ASSERT_GE(DragUntil(tw, {0, 150}, [&] { return s.site->IsBuilding(); }), 0) << "never reached the site";
    const Vector3 standing = s.avatar.player->transform().position();
    tw.Step(15, kFrame);
    EXPECT_GT(s.hut->ResourcesAdded(), 0);
    EXPECT_LT(s.hut->ResourcesAdded(), kHutCost);
    EXPECT_EQ(Ice(s) + s.hut->ResourcesAdded(), 100);
    EXPECT_LT(ShownSlots(*s.stack), 30);
    bool blockInFlight = false;
    for (const auto& block : s.hut->blocks)
      if (block->gameObject().activeSelf() &&
          glm::length(block->transform().position() - block->initialPosition) > 0.05f)
        blockInFlight = true;
    EXPECT_TRUE(blockInFlight) << "a revealed block is on its way from the stack";
    tw.StepSeconds(2, kFrame);
    EXPECT_EQ(s.avatar.player->transform().position(), standing);

    // 6. Complete: every block in place, the flag up, the walls solid, the site switched off.
    EXPECT_TRUE(s.hut->Complete());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(s.hut->ResourcesAdded(), kHutCost);
    iceLeft = 100 - kHutCost;
    EXPECT_EQ(Ice(s), iceLeft);
    EXPECT_EQ(static_cast<size_t>(ShownSlots(*s.stack)), s.stack->ShownSlotCount(iceLeft));
    for (const auto& block : s.hut->blocks) {
      EXPECT_TRUE(block->gameObject().activeSelf());
      EXPECT_LT(glm::length(block->transform().position() - block->initialPosition), 1e-4f);
    }
    EXPECT_TRUE(s.hut->nonBlocks.front()->gameObject().activeSelf());
    EXPECT_TRUE(s.hutWall->enabled());
    EXPECT_FALSE(s.site->gameObject().activeSelf());

    // 7. The next autosave (20 s of real time after the start) writes both records.
    EXPECT_FALSE(tw.log().Contains(engine::LogLevel::Information, "Auto Save"));
    for (int frame = 0; frame < 1500 && !tw.log().Contains(engine::LogLevel::Information, "Auto Save"); ++frame)
      tw.Step(1, kFrame);
    ASSERT_TRUE(tw.log().Contains(engine::LogLevel::Information, "Auto Save"));
    EXPECT_NEAR(tw.world().time().realtimeSinceStartup, 20, 0.1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("SerializedState-RucksackController"),
              R"({"resourceKeys":[0],"resourceValues":[40]})");
    const std::string hutRecord = engine::PlayerPrefs::GetString("SerializedState-Hut");
    EXPECT_NE(hutRecord.find(R"("resourcesAdded":60)"), std::string::npos) << hutRecord;
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
  }
  {
    // The next run: the hut stands complete the moment the game is loaded, with nothing animating,
    // and its site stays off.
    engine::testing::TestWorld tw;
    PlayScene s = Build(tw, folder.path().string());
    EXPECT_TRUE(s.hut->Complete());
    for (const auto& block : s.hut->blocks) {
      EXPECT_TRUE(block->gameObject().activeSelf());
      EXPECT_EQ(block->transform().position(), block->initialPosition);
      EXPECT_EQ(block->transform().localScale(), block->initialScale);
    }
    EXPECT_TRUE(s.hut->nonBlocks.front()->gameObject().activeSelf());
    EXPECT_EQ(s.hut->nonBlocks.front()->transform().localScale(), engine::vec::one) << "no pop";
    EXPECT_TRUE(s.hutWall->enabled());
    EXPECT_FALSE(s.site->gameObject().activeSelf());
    EXPECT_EQ(Ice(s), iceLeft);
    tw.Step(30, kFrame);
    EXPECT_EQ(static_cast<size_t>(ShownSlots(*s.stack)), s.stack->ShownSlotCount(iceLeft));
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
  }
}

}  // namespace

}  // namespace frostpick
