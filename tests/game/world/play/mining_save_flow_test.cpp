// A small play scene without the input layer: an avatar stand-in, two ice sources, the mining
// controller, the pickaxe, the rucksack, the effects library and the save controller. Hits mine, the
// source shrinks, quitting saves, and a second world on the same store gets the progress back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/mediator.h"
#include "game/effects/easy_effects.h"
#include "game/persistence/save_controller.h"
#include "game/persistence/serialization_controller.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/resources/ice_blocks_source.h"
#include "game/world/resources/resource_mined.h"
#include "game/world/resources/resource_picked_up.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/engine/prefs/temp_folder.h"
#include "tests/support/play_scene_fixture.h"
#include "tests/support/test_world.h"

namespace frostpick {

using engine::Vector3;
using Helpers::Mediator;
using Helpers::MediatorCallback;
using Persistence::SaveController;
using Persistence::SerializationController;

namespace {

class StandInAvatar : public engine::MonoBehaviour {
 public:
  engine::Event<> OnPickaxeHit;
  bool swinging = false;
  void StartMiningAnimation() { swinging = true; }
  void StopMiningAnimation() { swinging = false; }
};

// Turns every mined unit straight into a picked-up ice block of 10, as the pickup spawner would
// once the avatar touches it.
class InstantPickups : public engine::MonoBehaviour {
 public:
  void OnMined(const GameMessages::ResourceMined& m) {
    for (int32_t i = 0; i < m.amount; ++i) Mediator::PostInScene(GameMessages::ResourcePickedUp(ResourceType::ICEBLOCK, 10));
  }
};

struct PlayScene {
  StandInAvatar* avatar;
  IceBlocksSource* near;
  IceBlocksSource* far;
  Pickaxe* pickaxe;
  RucksackController* rucksack;
  SaveController* save;
  EasyEffects* effects;
};

PlayScene Build(engine::testing::TestWorld& tw, const std::string& dataDir) {
  tw.world().persistentDataPath = dataDir;
  PlayScene s{};
  auto* bus = tw.Create("Mediator").AddComponent<Mediator>();
  auto* pickups = tw.Create("Pickups").AddComponent<InstantPickups>();
  bus->Subscribe(MediatorCallback<GameMessages::ResourceMined>(pickups, &InstantPickups::OnMined));
  s.avatar = tw.Create("Player").AddComponent<StandInAvatar>();
  s.near = play_scene_testing::MakeIceSource(tw, "Ice A", Vector3(0, 0, 0.6f), 10);
  s.far = play_scene_testing::MakeIceSource(tw, "Ice B", Vector3(0, 0, 8), 10);
  s.effects = play_scene_testing::MakeEffectsLibrary(tw);
  s.pickaxe = tw.Create("Pickaxe").AddComponent<Pickaxe>();
  s.rucksack = tw.Create("Rucksack").AddComponent<RucksackController>();
  auto* mining = tw.Create("MiningController").AddComponent<MiningController>();
  auto* serialization = tw.Create("SerializationController").AddComponent<SerializationController>();
  s.save = tw.Create("SaveController").AddComponent<SaveController>();
  tw.Step();  // everything starts
  // The bootstrap's order: mining wiring, then the load.
  mining->Init(*s.avatar, *s.rucksack, *s.pickaxe);
  s.save->Init(*serialization);
  s.save->LoadGame();
  return s;
}

TEST(MiningSaveFlow, HitsFillTheRucksackAndQuittingSavesForTheNextRun) {
  engine::testing::TempFolder folder;
  {
    engine::testing::TestWorld tw;
    PlayScene s = Build(tw, folder.path().string());
    tw.Step();
    EXPECT_TRUE(s.avatar->swinging);
    s.pickaxe->Upgrade();
    s.pickaxe->Upgrade();  // 1.6: two units per hit
    for (int i = 0; i < 3; ++i) {
      s.avatar->OnPickaxeHit.Invoke();
      tw.Step();
    }
    EXPECT_EQ(s.near->Amount(), 4);
    EXPECT_EQ(s.far->Amount(), 10);
    EXPECT_EQ(s.rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 60);
    EXPECT_EQ(s.effects->RunningCount() + s.effects->PooledCount("ice-block-mine-hit"), 3);
    tw.StepSeconds(0.5);
    engine::Transform* block = s.near->transform().GetChild(0)->GetChild(0);
    EXPECT_LT(block->localScale().x, 1.0f);  // the source shrank
    tw.world().QuitNow();
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Information, "Auto Save"));
  }
  {
    engine::testing::TestWorld tw;
    PlayScene s = Build(tw, folder.path().string());
    EXPECT_EQ(s.pickaxe->Level(), 2);
    EXPECT_EQ(s.rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 60);
    EXPECT_EQ(engine::PlayerPrefs::GetString("SerializedState-Pickaxe"), R"({"level":2})");
    EXPECT_EQ(s.near->Amount(), 10);  // sources are not progress: full again
  }
}

}  // namespace

}  // namespace frostpick
