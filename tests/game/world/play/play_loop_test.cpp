// The play loop as a player meets it, in a small scene built the way the play scene is: a drag on the
// screen walks the avatar to an ice source, the swing fades in, the swing clip's strikes mine the
// source, it shrinks; quitting saves, and a second run on the same store gets the progress back.
//
// Only the pickup spawner is stood in for (every mined unit is collected at once), so the rucksack has
// something to save.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/input/pointer_device.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/mediator.h"
#include "game/effects/easy_effects.h"
#include "game/persistence/save_controller.h"
#include "game/persistence/serialization_controller.h"
#include "game/world/avatar/input_controller.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/avatar/player.h"
#include "game/world/resources/ice_blocks_source.h"
#include "game/world/resources/resource_mined.h"
#include "game/world/resources/resource_picked_up.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/engine/prefs/temp_folder.h"
#include "tests/support/play_scene_fixture.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::Vector2;
using engine::Vector3;
using GameMessages::ResourceMined;
using Helpers::Mediator;
using Helpers::MediatorCallback;
using Persistence::SaveController;
using Persistence::SerializationController;

using play_scene_testing::kFrame;
using play_scene_testing::kScreenCentre;
constexpr double kSwingLoop = 0.8;   // the "Swing" clip of the Player controller
constexpr double kStrikeAt = 0.45;   // its strike event
constexpr int32_t kIcePerSource = 20;

// Stands in for the pickup spawner: every mined unit is one ice-block pickup of 10, touched at once.
// Also notes when each hit came, and where the swing clip stood at that moment.
class HitRecorder : public engine::MonoBehaviour {
 public:
  struct Hit {
    ResourceSource* source;
    int32_t amount;
    double swingTime;
  };
  engine::Ref<engine::Animator> animator;
  std::vector<Hit> hits;

  void OnMined(const ResourceMined& m) {
    hits.push_back({m.source, m.amount, animator ? animator->GetCurrentStateTime(Player::kSwingLayer) : -1});
    for (int32_t i = 0; i < m.amount; ++i)
      Mediator::PostInScene(GameMessages::ResourcePickedUp(ResourceType::ICEBLOCK, 10));
  }
};

struct PlayScene {
  Player* player;
  InputController* input;
  engine::Animator* animator;
  IceBlocksSource* nearSource;
  IceBlocksSource* farSource;
  MiningController* mining;
  Pickaxe* pickaxe;
  RucksackController* rucksack;
  EasyEffects* effects;
  SaveController* save;
  HitRecorder* recorder;
};

// Builds the scene in the play scene's object order, then wires it as its bootstrap does:
// player <- input; mining <- player, rucksack, pickaxe; save <- serialization; load.
PlayScene Build(engine::testing::TestWorld& tw, const std::string& dataDir) {
  tw.world().persistentDataPath = dataDir;
  engine::InstallContent(tw.world());  // layer names ("Player")
  PlayScene s{};
  tw.Create("Mediator").AddComponent<Mediator>();
  play_scene_testing::MakeMainCamera(tw);
  const play_scene_testing::Avatar avatar = play_scene_testing::MakeAvatar(tw, {0, 0, 0}, 2);
  s.player = avatar.player;
  s.animator = avatar.animator;
  s.input = avatar.input;
  s.nearSource = play_scene_testing::MakeIceSource(tw, "Ice A", {0, 0, 3}, kIcePerSource);
  s.farSource = play_scene_testing::MakeIceSource(tw, "Ice B", {4, 0, 3}, kIcePerSource);
  s.effects = play_scene_testing::MakeEffectsLibrary(tw);
  s.mining = tw.Create("MiningController").AddComponent<MiningController>();
  s.pickaxe = tw.Create("Pickaxe").AddComponent<Pickaxe>();
  s.rucksack = tw.Create("Rucksack").AddComponent<RucksackController>();
  auto* serialization = tw.Create("SerializationController").AddComponent<SerializationController>();
  s.save = tw.Create("SaveController").AddComponent<SaveController>();

  s.recorder = tw.Create("Pickups").AddComponent<HitRecorder>();
  s.recorder->animator = s.animator;
  Mediator::Find()->Subscribe(MediatorCallback<ResourceMined>(s.recorder, &HitRecorder::OnMined));

  tw.Step(1, kFrame);  // every start step runs
  s.player->Init(s.input);
  s.mining->Init(*s.player, *s.rucksack, *s.pickaxe);
  s.save->Init(*serialization);
  s.save->LoadGame();
  return s;
}

float SwingWeight(const PlayScene& s) { return s.animator->GetLayerWeight(Player::kSwingLayer); }

// The smithy's side of an upgrade: pay the cost from the rucksack, then raise the level.
void BuyPickaxeUpgrade(PlayScene& s) {
  s.rucksack->WithdrawResource(ResourceType::GOLD, s.pickaxe->UpgradeCost().Amount());
  s.pickaxe->Upgrade();
}

TEST(PlayLoop, DragToASourceMinesItOnTheSwingsStrikesAndTheNextRunLoadsTheProgress) {
  engine::testing::TempFolder folder;
  int32_t iceMined = 0;
  {
    engine::testing::TestWorld tw;
    PlayScene s = Build(tw, folder.path().string());
    engine::PointerDevice& pointer = engine::PointerDevice::Of(tw.world());
    ASSERT_EQ(s.player->gameObject().layer(), 8);
    ASSERT_EQ(s.animator->layerCount(), 2);
    // A first run: nothing saved, so an empty rucksack and a new pickaxe.
    EXPECT_EQ(s.pickaxe->Level(), 0);
    EXPECT_EQ(s.rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 0);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);

    s.rucksack->AddResource(Resource(ResourceType::GOLD, 160));
    BuyPickaxeUpgrade(s);
    BuyPickaxeUpgrade(s);  // level 2: 1.6 per hit, two units
    ASSERT_EQ(s.pickaxe->Level(), 2);

    // Standing still, far from every source: no swing, no hits.
    tw.Step(30, kFrame);
    EXPECT_EQ(SwingWeight(s), 0.0f);
    EXPECT_TRUE(s.recorder->hits.empty());

    // Press anywhere and drag a full radius up the screen: the avatar walks along +z toward Ice A.
    const Vector3 startAt = s.player->transform().position();
    pointer.Press(kScreenCentre);
    tw.Step(1, kFrame);
    pointer.MoveTo(kScreenCentre + Vector2(0, 150));
    int frames = 0;
    while (engine::Distance(s.player->transform().position(), s.nearSource->transform().position()) > 0.8f &&
           frames < 200) {
      tw.Step(1, kFrame);
      ++frames;
    }
    ASSERT_LT(frames, 200) << "the drag never brought the avatar to the source";
    EXPECT_NEAR(frames * kFrame, (3 - 0.8) / 2, 0.1) << "2 units per second at full deflection";
    const Vector3 arrived = s.player->transform().position();
    EXPECT_FLOAT_EQ(arrived.x, startAt.x);
    EXPECT_FLOAT_EQ(arrived.y, startAt.y);
    EXPECT_GT(glm::dot(s.player->transform().forward(), engine::vec::forward), 0.999f);
    EXPECT_TRUE(s.animator->GetBool("Running"));
    EXPECT_GT(SwingWeight(s), 0.0f) << "in reach and facing the source: the swing fades in on the way";

    pointer.Release();
    tw.Step(2, kFrame);
    EXPECT_FALSE(s.animator->GetBool("Running"));
    const Vector3 stoppedAt = s.player->transform().position();

    // The swing plays on; each strike of its clip mines Ice A by two units. Ice B is out of reach.
    tw.StepSeconds(3.3, kFrame);
    EXPECT_FLOAT_EQ(SwingWeight(s), 1.0f);
    EXPECT_EQ(s.player->transform().position(), stoppedAt);
    const std::vector<HitRecorder::Hit>& hits = s.recorder->hits;
    ASSERT_GE(hits.size(), 4u);
    ASSERT_LE(hits.size(), 5u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
      EXPECT_EQ(hits[i].source, s.nearSource) << "hit " << i;
      EXPECT_EQ(hits[i].amount, 2) << "hit " << i;
      // Strikes come from the clip's event: at its 0.45 s mark (within the frame that passed it).
      const double intoLoop = std::fmod(hits[i].swingTime, kSwingLoop);
      EXPECT_GE(intoLoop, kStrikeAt - 1e-6) << "hit " << i;
      EXPECT_LT(intoLoop, kStrikeAt + kFrame + 1e-6) << "hit " << i;
      if (i > 0) {
        EXPECT_NEAR(hits[i].swingTime - hits[i - 1].swingTime, kSwingLoop, kFrame + 1e-6) << "hit " << i;
      }
    }
    iceMined = 2 * static_cast<int32_t>(hits.size());
    EXPECT_EQ(s.nearSource->Amount(), kIcePerSource - iceMined);
    EXPECT_EQ(s.farSource->Amount(), kIcePerSource);
    EXPECT_EQ(s.rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 10 * iceMined);
    EXPECT_EQ(s.effects->RunningCount() + s.effects->PooledCount("ice-block-mine-hit"), 1)
        << "hit effects are reused from the pool: only one plays at a time";

    // Turning around (a short drag down the screen) puts the source behind: the swing fades out and
    // the strikes stop.
    pointer.Press(kScreenCentre);
    tw.Step(1, kFrame);
    pointer.MoveTo(kScreenCentre - Vector2(0, 30));
    tw.Step(3, kFrame);
    pointer.Release();
    tw.Step(1, kFrame);
    EXPECT_LT(glm::dot(s.player->transform().forward(), engine::vec::forward), -0.999f);
    // Every frame restarts the fade from where it stands, so the weight closes in on 0 geometrically;
    // strikes of the fading swing find nothing in reach.
    tw.StepSeconds(1, kFrame);
    EXPECT_LT(SwingWeight(s), 0.005f);
    const std::size_t hitsWhenTurned = hits.size();
    tw.StepSeconds(2, kFrame);
    EXPECT_EQ(hits.size(), hitsWhenTurned);
    iceMined = 2 * static_cast<int32_t>(hits.size());
    EXPECT_EQ(s.nearSource->Amount(), kIcePerSource - iceMined);

    // The source shrank to (amount / initialAmount)^0.6 and stays so (it is in view: no regrowth);
    // the other did not.
    const float shrunk = std::pow(static_cast<float>(s.nearSource->Amount()) / kIcePerSource, 0.6f);
    for (int b = 0; b < 2; ++b) {
      EXPECT_NEAR(s.nearSource->transform().GetChild(0)->GetChild(b)->localScale().x, shrunk, 1e-5f) << b;
      EXPECT_EQ(s.farSource->transform().GetChild(0)->GetChild(b)->localScale(), engine::vec::one) << b;
    }
    EXPECT_FALSE(tw.log().Contains(engine::LogLevel::Information, "Auto Save")) << "the period is 20 s";

    // Quitting saves everything, and the store commits it.
    engine::Application::Quit();
    EXPECT_TRUE(tw.world().hasQuit());
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Information, "Auto Save"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("SerializedState-Pickaxe"), R"({"level":2})");
    EXPECT_EQ(engine::PlayerPrefs::GetString("SerializedState-Rucksack"),
              R"({"resourceKeys":[1,0],"resourceValues":[10,)" + std::to_string(10 * iceMined) + "]}");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
  }
  {
    engine::testing::TestWorld tw;
    PlayScene s = Build(tw, folder.path().string());
    EXPECT_EQ(s.pickaxe->Level(), 2);
    EXPECT_EQ(s.rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 10 * iceMined);
    EXPECT_EQ(s.rucksack->GetResourceAmount(ResourceType::GOLD), 10);
    EXPECT_EQ(s.nearSource->Amount(), kIcePerSource) << "sources are not progress: full again";
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
  }
}

}  // namespace

}  // namespace frostpick
