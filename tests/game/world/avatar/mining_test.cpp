/*
 * Tests mining from the pickaxe's strike to the source's loss and regrowth, in a fresh world per
 * test. The fixture stands a fake avatar at the origin, and its OnPickaxeHit event drives a real
 * MiningController; sources that lose units announce ResourceMined through the Mediator, where a
 * listener logs them. The controller picks its sources during a frame and a strike works on that
 * selection, so tests step the world between wiring or moving things and calling Hit. Regrowth
 * tests skip the controller and call Mine on sources directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/core/mediator.h"
#include "game/effects/easy_effects.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/resources/ice_blocks_source.h"
#include "game/world/resources/resource_mined.h"
#include "game/world/resources/resource_source.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/support/test_world.h"

namespace frostpick {

using engine::Vector3;
using GameMessages::ResourceMined;
using Helpers::Mediator;
using Helpers::MediatorCallback;

// What the mining controller needs of the avatar.
class FakeAvatar : public engine::MonoBehaviour {
 public:
  engine::Event<> OnPickaxeHit;
  bool swinging = false;
  // Counts starts and stops together, so a test can tell that exactly one of the two was called in
  // a frame, or neither before Init.
  int calls = 0;
  void StartMiningAnimation() { swinging = true, ++calls; }
  void StopMiningAnimation() { swinging = false, ++calls; }
};

namespace {

// Keeps what each ResourceMined message said, in order of arrival. The amount is the number of
// units really taken, which can be less than the hit asked for.
struct MinedLog : engine::MonoBehaviour {
  std::vector<std::pair<ResourceSource*, int32_t>> mined;
  void Record(const ResourceMined& m) { mined.emplace_back(m.source, m.amount); }
};

// Walks one pickaxe through its levels and compares cost, display text and yield with the tables.
// The yields add up to 144 units, so the 1000 in the source never run short and cap a hit. No
// frame is stepped inside the loop, so nothing regrows between two readings.
TEST(PickaxeTable, UnitsPerHitByLevelAndMinePerHit) {
  engine::testing::TestWorld tw;
  auto* axe = tw.Create("Pickaxe").AddComponent<Pickaxe>();
  auto* source = tw.Create("Source").AddComponent<ResourceSource>();
  source->initialAmount = 1000;
  tw.Step();
  // Units per hit at minePerHit 1, 2 and 3, nearest with halves to even (2.5 -> 2, 3.5 -> 4, 7.5 -> 8).
  const int32_t expected[Pickaxe::kLevels][3] = {{1, 2, 3}, {1, 3, 4}, {2, 3, 5},  {2, 4, 6},  {2, 5, 8},
                                                 {3, 6, 9}, {4, 7, 10}, {4, 8, 12}, {5, 10, 15}};
  const int32_t costs[Pickaxe::kLevels] = {50, 100, 220, 410, 750, 1200, 2000, 3100, 5700};
  for (int level = 0; level < Pickaxe::kLevels; ++level) {
    EXPECT_EQ(axe->Level(), level);
    EXPECT_EQ(axe->UpgradeCost().Type(), ResourceType::GOLD);
    EXPECT_EQ(axe->UpgradeCost().Amount(), costs[level]);
    EXPECT_EQ(axe->GetDisplayText(0), std::to_string(costs[level]));
    EXPECT_EQ(axe->CanBeUpgraded(), level < 8);
    for (int32_t perHit = 1; perHit <= 3; ++perHit) {
      source->minePerHit = perHit;
      const int32_t before = source->Amount();
      source->Mine(axe->MiningEfficiencyMultiplier());
      EXPECT_EQ(before - source->Amount(), expected[level][perHit - 1]) << "level " << level << " minePerHit " << perHit;
    }
    // Called on the last level too: that ninth call must leave the level at 8 and log the warning
    // checked below.
    axe->Upgrade();
  }
  EXPECT_EQ(axe->Level(), 8);  // the last upgrade did nothing
  EXPECT_TRUE(tw.log().ContainsSubstring(engine::LogLevel::Warning, "last level"));
  EXPECT_THROW((void)axe->GetDisplayText(1), std::out_of_range);
  EXPECT_EQ(axe->SerializedStateId(), "Pickaxe");
}

class MiningTest : public engine::testing::WorldTest {
 protected:
  FakeAvatar* avatar = nullptr;
  MiningController* mining = nullptr;
  Pickaxe* axe = nullptr;
  MinedLog* mined = nullptr;
  engine::Camera* camera = nullptr;

  // The bus and its listener are made first, so a hit in any test is logged. The camera sits at z
  // = -10 looking along +z: sources around the origin are in view, one at z = -20 is behind it.
  void SetUp() override {
    auto* bus = Create("Mediator").AddComponent<Mediator>();
    mined = Create("Listener").AddComponent<MinedLog>();
    bus->Subscribe(MediatorCallback<ResourceMined>(mined, &MinedLog::Record));
    avatar = Create("Avatar").AddComponent<FakeAvatar>();  // at the origin, facing +z
    axe = Create("Pickaxe").AddComponent<Pickaxe>();
    engine::GameObject& cam = Create("Camera");
    cam.transform().SetPosition(Vector3(0, 0, -10));
    camera = cam.AddComponent<engine::Camera>();
  }
  ResourceSource* Source(Vector3 at, int32_t amount = 10) {
    auto* s = Create("Source").AddComponent<ResourceSource>();
    s->transform().SetPosition(at);
    s->initialAmount = amount;
    return s;
  }
  // Call it after creating the sources: its step gives them a frame before Init connects the
  // controller. Another Step is needed before Hit, so that the controller has made its selection.
  void Wire() {
    mining = Create("Mining").AddComponent<MiningController>();
    auto* rucksack = Create("Rucksack").AddComponent<RucksackController>();
    Step();
    mining->Init(*avatar, *rucksack, *axe);
  }
  void Hit() { avatar->OnPickaxeHit.Invoke(); }
};

// Covers each condition by one source. The one aside is about 0.61 away and barely in front (its
// direction's dot product with forward is about 0.16), yet it counts; distance 1 and dot product 0
// are both excluded, so the two limits are strict.
TEST_F(MiningTest, OnlySourcesNearInFrontFullAndActiveAreMined) {
  ResourceSource* ahead = Source(Vector3(0, 0, 0.5f));
  ResourceSource* aside = Source(Vector3(0.6f, 0, 0.1f));
  ResourceSource* behind = Source(Vector3(0, 0, -0.5f));
  ResourceSource* atReach = Source(Vector3(0, 0, 1));  // exactly mineDistance
  ResourceSource* beside = Source(Vector3(0.5f, 0, 0));  // dot product 0
  ResourceSource* hidden = Source(Vector3(0, 0.2f, 0.5f));
  Step();
  hidden->gameObject().SetActive(false);
  Wire();
  Step();
  EXPECT_EQ(mining->NearSources().size(), 2u);
  EXPECT_TRUE(avatar->swinging);
  Hit();  // both sources in reach are mined by one strike
  ASSERT_EQ(mined->mined.size(), 2u);
  EXPECT_EQ(mined->mined[0], (std::pair{ahead, 1}));
  EXPECT_EQ(mined->mined[1], (std::pair{aside, 1}));
  for (ResourceSource* s : {behind, atReach, beside}) EXPECT_EQ(s->Amount(), 10);

  ahead->gameObject().SetActive(false);
  aside->gameObject().SetActive(false);
  const int callsBefore = avatar->calls;
  Step();
  EXPECT_FALSE(avatar->swinging);
  EXPECT_EQ(avatar->calls, callsBefore + 1);  // one of the two every frame
}

TEST_F(MiningTest, EmptySourcesStopQualifyingAndTheLastUnitIsTaken) {
  ResourceSource* s = Source(Vector3(0, 0, 0.5f), 1);
  Wire();
  // At level 8 a hit is worth 5 units at minePerHit 1, but the source holds 1, so the message must
  // say 1.
  for (int i = 0; i < 8; ++i) axe->Upgrade();
  Step();
  Hit();
  EXPECT_TRUE(s->Empty());
  ASSERT_EQ(mined->mined.size(), 1u);
  EXPECT_EQ(mined->mined[0].second, 1);
  Hit();  // the selection still holds it, but an empty source is skipped
  EXPECT_EQ(mined->mined.size(), 1u);
  Step();
  EXPECT_TRUE(mining->NearSources().empty());
  EXPECT_FALSE(avatar->swinging);
}

// Before Init the controller leaves the avatar alone, calling neither start nor stop. A second
// Init is ignored as a whole: the first avatar stays, and strikes of the other one mine nothing.
TEST_F(MiningTest, NothingBeforeInitAndInitOnlyOnce) {
  Source(Vector3(0, 0, 0.5f));
  mining = Create("Mining").AddComponent<MiningController>();
  Step(3);
  EXPECT_EQ(avatar->calls, 0);
  auto* rucksack = Create("Rucksack").AddComponent<RucksackController>();
  auto* other = Create("Other").AddComponent<FakeAvatar>();
  mining->Init(*avatar, *rucksack, *axe);
  mining->Init(*other, *rucksack, *axe);
  EXPECT_EQ(mining->Player(), avatar);
  EXPECT_EQ(mining->RucksackController(), rucksack);
  Step();
  other->OnPickaxeHit.Invoke();
  EXPECT_TRUE(mined->mined.empty());
  Hit();
  // One entry, not two: the repeated Init did not subscribe to the first avatar again.
  EXPECT_EQ(mined->mined.size(), 1u);
}

TEST_F(MiningTest, ARoundedDownHitChangesNothing) {
  ResourceSource* s = Source(Vector3(0, 0, 0.5f));
  Step();
  s->Mine(0.5f);  // 0.5 rounds to 0
  s->Mine(0.4f);
  EXPECT_EQ(s->Amount(), 10);
  EXPECT_TRUE(mined->mined.empty());
}

// Follows four sources on one clock, counted from the hit at 0 s: checks fall at about 1.1, 4.1,
// 14.1, 16.7 and 20.7 s. Changing any step shifts all later ones against the 20 s delay for
// sources in view.
TEST_F(MiningTest, SourcesRegrowOffCameraSoonAndInViewOnlyAfterTheLongerDelay) {
  ResourceSource* seen = Source(Vector3(0, 0, 5));
  ResourceSource* watched = Source(Vector3(1, 0, 5));  // stays in view throughout
  ResourceSource* unseen = Source(Vector3(0, 0, -20));  // behind the camera
  ResourceSource* nearEdge = Source(Vector3(0, 0, 5));
  Step();
  // Just past the right edge, within the 0.2 margin: still counted as seen.
  const Vector3 edge = camera->ViewportToWorldPoint(Vector3(1.1f, 0.5f, 15));
  nearEdge->transform().SetPosition(edge);
  for (ResourceSource* s : {seen, unseen, nearEdge, watched}) s->Mine(5);
  tw.StepSeconds(1.1);
  EXPECT_TRUE(seen->IsInCamera());
  EXPECT_TRUE(nearEdge->IsInCamera());
  EXPECT_FALSE(unseen->IsInCamera());
  tw.StepSeconds(3);
  EXPECT_EQ(seen->Amount(), 5);
  EXPECT_EQ(nearEdge->Amount(), 5);
  EXPECT_EQ(unseen->Amount(), 9);  // first tick 1 s after the hit, then one per second: 4 by 4.1 s
  tw.StepSeconds(10);
  EXPECT_EQ(unseen->Amount(), 10);  // capped
  EXPECT_EQ(watched->Amount(), 5) << "in view, 14 s after the hit: still waiting";

  // The margin ends at 1.2 in viewport terms, so 1.3 is out of view. Its hit is already 14 s old,
  // so it regrows soon after leaving instead of waiting for the 20 s.
  seen->transform().SetPosition(camera->ViewportToWorldPoint(Vector3(1.3f, 0.5f, 15)));  // beyond the margin
  tw.StepSeconds(2.6);
  EXPECT_FALSE(seen->IsInCamera());
  EXPECT_GE(seen->Amount(), 6);

  // 20 s after the hit the one in view grows back too, a unit per tick; a new hit puts it off again.
  tw.StepSeconds(4);
  EXPECT_TRUE(watched->IsInCamera());
  EXPECT_GE(watched->Amount(), 6);
  EXPECT_LT(watched->Amount(), 10);
  const int32_t before = watched->Amount();
  watched->Mine(1);
  tw.StepSeconds(10);
  // Ten seconds is short of the 20 s delay, which the new hit restarted, so only the mined unit is
  // missing.
  EXPECT_EQ(watched->Amount(), before - 1);
}

TEST_F(MiningTest, AHitPostponesRegrowth) {
  ResourceSource* s = Source(Vector3(0, 0, -20));
  s->restoreStartTime = 3;
  s->restorePeriod = 1;
  Step();
  s->Mine(4);
  tw.StepSeconds(2.5);
  EXPECT_EQ(s->Amount(), 6);
  // Without the restart a unit would have come back at 3 s, and the check at 5 s would find more
  // than 5. With it the first returns 3 s after this hit, the next a period later.
  s->Mine(1);  // the clock starts again
  tw.StepSeconds(2.5);
  EXPECT_EQ(s->Amount(), 5);
  tw.StepSeconds(0.6);
  EXPECT_EQ(s->Amount(), 6);
  tw.StepSeconds(1);
  EXPECT_EQ(s->Amount(), 7);
}

TEST_F(MiningTest, IceBlocksShrinkAndAHitSpawnsTheEffect) {
  engine::GameObject& src = Create("Ice");
  src.transform().SetPosition(Vector3(0, 0, 0.5f));
  engine::GameObject& model = Create("Model", &src.transform());
  engine::GameObject& b1 = Create("Block1", &model.transform());
  engine::GameObject& b2 = Create("Block2", &model.transform());
  // Sits beside the blocks under the model but must not be counted among them, hence the two
  // expected below.
  Create("Trim", &model.transform());
  auto* ice = src.AddComponent<IceBlocksSource>();
  ice->initialAmount = 4;

  engine::GameObject& templ = Create("HitTemplate");
  templ.SetActive(false);
  auto* ps = templ.AddComponent<engine::ParticleSystem>();
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  auto* effects = Create("GameEasyEffects").AddComponent<EasyEffects>();
  effects->definitions = {{engine::Prefab("hit", templ), "ice-block-mine-hit"}};
  Wire();
  EXPECT_EQ(ice->Blocks().size(), 2u);

  Step();
  Hit();
  EXPECT_EQ(effects->RunningCount(), 1);
  // The effect may appear anywhere within 0.5 of a point one unit above the source, so the
  // distance is checked and not an exact place.
  const Vector3 at = effects->transform().GetChild(0)->position();
  EXPECT_LE(glm::length(at - Vector3(0, 1, 0.5f)), 0.5f + 1e-4f);
  tw.StepSeconds(0.5);
  // Scale follows the share left to the power 0.6: with 3 of 4 units it is about 0.84, and with
  // none it is 0. The half second before each check lets the blocks reach their new size.
  const float s = static_cast<float>(std::pow(3.0 / 4.0, 0.6));
  EXPECT_NEAR(b1.transform().localScale().x, s, 1e-4);
  EXPECT_NEAR(b2.transform().localScale().y, s, 1e-4);
  for (int i = 0; i < 3; ++i) ice->Mine(1);
  tw.StepSeconds(0.5);
  EXPECT_EQ(b1.transform().localScale(), Vector3(0));
}

// The library is looked for only when a hit needs it: the step before passes without it, and the
// exception comes out of Mine.
TEST_F(MiningTest, AMissingEffectsLibraryFailsTheFirstHit) {
  engine::GameObject& src = Create("Ice");
  src.transform().SetPosition(Vector3(0, 0, 0.5f));
  auto* ice = src.AddComponent<IceBlocksSource>();
  Step();
  try {
    ice->Mine(1);
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "No EasyEffects named GameEasyEffects");
  }
  EXPECT_EQ(ice->Amount(), 9);  // the units were taken and announced before the view failed
  EXPECT_EQ(mined->mined.size(), 1u);
}

}  // namespace

}  // namespace frostpick
