// The built-in player in the real play scene: it mines, gathers and builds, and it does all of it
// through the pointer — with the game's input switched off it gets nothing done.
#include <gtest/gtest.h>

#include "engine/core/find.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/autoplayer.h"
#include "game/buildings/building.h"
#include "game/buildings/fridge_building.h"
#include "game/core/mediator.h"
#include "game/world/avatar/input_controller.h"
#include "game/world/avatar/player.h"
#include "game/world/resources/resource_mined.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/support/game_scene_test.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using Autoplay::Autoplayer;

class AutoplayerTest : public play_scene_testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadGameScene());
    auto* bus = Helpers::Mediator::Find();
    ASSERT_NE(bus, nullptr);
    bus->Subscribe(Helpers::MediatorCallback<GameMessages::ResourceMined>(
        [this](const GameMessages::ResourceMined& m) { mined += m.amount; }));
    auto* fridge = engine::FindObjectOfType<FridgeBuilding>();
    ASSERT_NE(fridge, nullptr);
    fridge->OnStoredResourceAmountChange.Add([this](int32_t stock) {
      if (stock == 0) fromFridge += lastStock;
      lastStock = stock;
    });
  }
  void Play(Autoplayer& player, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      player.BeforeFrame();
      Step();
    }
  }
  static int Deposited() {
    int total = 0;
    for (const Building* b : engine::FindObjectsOfType<Building>()) total += b->ResourcesAdded();
    return total;
  }

  int mined = 0;
  int fromFridge = 0, lastStock = 0;
};

TEST_F(AutoplayerTest, MinesGathersAndFeedsTheCheapestSite) {
  Autoplayer player(world());
  Play(player, 90);
  EXPECT_EQ(player.Scans(), 1);  // the scene was looked through once, when it was first seen
  EXPECT_GT(mined, 10);
  EXPECT_GT(player.GoalsStarted(Autoplayer::Goal::Mine), 0);
  EXPECT_GT(player.GoalsStarted(Autoplayer::Goal::Build), 0);
  // The fridge is the cheapest site: it is fed first.
  auto* fridge = engine::GameObject::Find("Fridge")->GetComponent<Building>();
  EXPECT_GT(fridge->ResourcesAdded(), 0);
  const int carried = engine::FindObjectOfType<RucksackController>()->GetResourceAmount(ResourceType::ICEBLOCK);
  // Every mined unit is a pickup of ten, and the fridge hands over what it made; the last few pickups may
  // still lie on the ground or be in flight.
  EXPECT_LE(carried + Deposited(), mined * 10 + fromFridge);
  EXPECT_GE(carried + Deposited(), mined * 10 + fromFridge - 100);
}

TEST_F(AutoplayerTest, ActsOnlyThroughThePointer) {
  Step();  // the bootstrap wires the avatar
  engine::FindObjectOfType<InputController>()->SetInputEnabled(false);
  const engine::Vector3 start = engine::FindObjectOfType<Player>()->transform().position();
  Autoplayer player(world());
  Play(player, 20);
  const engine::Vector3 end = engine::FindObjectOfType<Player>()->transform().position();
  EXPECT_LT(glm::distance(engine::Vector2(end.x, end.z), engine::Vector2(start.x, start.z)), 0.01f);
  EXPECT_EQ(mined, 0);
  EXPECT_EQ(Deposited(), 0);
}

// Given a pointer of its own (the browser passes it on to the page as touches), the player presses and
// drags that one and leaves the world's alone: until someone relays it, the avatar stays put.
TEST_F(AutoplayerTest, SteersThePointerItIsGiven) {
  Step();
  const engine::Vector3 start = engine::FindObjectOfType<Player>()->transform().position();
  engine::PointerDevice own;
  Autoplayer player(world(), own, {});
  int presses = 0, moves = 0;
  for (int i = 0; i < 120; ++i) {
    player.BeforeFrame();
    own.Latch();
    for (const engine::PointerEvent& e : own.frameEvents()) {
      presses += e.kind == engine::PointerEvent::Press;
      moves += e.kind == engine::PointerEvent::Move;
    }
    Step();
    EXPECT_FALSE(engine::PointerDevice::Of(world()).state().held);
  }
  EXPECT_GT(presses, 0);
  EXPECT_GT(moves, 0);
  const engine::Vector3 end = engine::FindObjectOfType<Player>()->transform().position();
  EXPECT_LT(glm::distance(engine::Vector2(end.x, end.z), engine::Vector2(start.x, start.z)), 0.01f);
}

// A pen round the avatar, open to the north, between it and the nearest ice to the south: the way is
// out through the opening and round, not into the wall.
TEST_F(AutoplayerTest, WalksOutOfAPenToTheIceBehindIt) {
  const auto wall = [this](const char* name, engine::Vector3 at, engine::Vector3 size) {
    engine::GameObject& g = Create(name);
    g.transform().SetPosition(at);
    g.AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  wall("Pen south", {0, 0.5f, -4.5f}, {5.3f, 1, 0.3f});
  wall("Pen west", {-2.5f, 0.5f, -2}, {0.3f, 1, 5.3f});
  wall("Pen east", {2.5f, 0.5f, -2}, {0.3f, 1, 5.3f});
  Autoplayer player(world());
  Play(player, 20);
  EXPECT_GT(mined, 0);
  const engine::Vector3 at = engine::FindObjectOfType<Player>()->transform().position();
  EXPECT_FALSE(at.x > -2.5f && at.x < 2.5f && at.z > -4.5f && at.z < 0.5f) << "still in the pen";
}

// A panel over the middle of the screen, where drags begin: a press there is the UI's, so the player
// presses where nothing covers the screen.
TEST_F(AutoplayerTest, BeginsItsDragsWhereNoPanelCovers) {
  engine::GameObject& canvas = Create("Cover canvas");
  canvas.AddComponent<engine::Canvas>()->sortingOrder = 100;
  engine::GameObject& cover = Create("Cover", &canvas.transform());
  cover.AddComponent<engine::Image>();
  cover.GetComponent<engine::RectTransform>()->sizeDelta = {400, 300};
  Autoplayer player(world());
  Play(player, 20);
  EXPECT_GT(mined, 0);
}

}  // namespace

}  // namespace frostpick
