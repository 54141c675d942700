// The play scene as the designers made it (content/scenes/Game.json): it loads through the data layer
// alone, holds what the game needs, and its bootstrap wires it in the right order.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/layers.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/core/scene.h"
#include "game/buildings/building.h"
#include "game/buildings/building_activation_condition.h"
#include "game/buildings/context_menu_trigger.h"
#include "game/buildings/fridge_building.h"
#include "game/buildings/interactive_trigger.h"
#include "game/buildings/shop_building.h"
#include "game/buildings/smithy_building.h"
#include "game/buildings/building_block_markers.h"
#include "game/buildings/building_process_controller.h"
#include "game/buildings/building_trigger.h"
#include "game/core/label_display_text.h"
#include "game/core/mediator.h"
#include "game/core/tm_label_display_text.h"
#include "game/effects/easy_effects.h"
#include "game/effects/easy_sounds.h"
#include "game/gamestate/ngui_fullscreen_mask.h"
#include "game/persistence/save_controller.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/player.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_position_trigger.h"
#include "game/world/play/game_play_controller.h"
#include "game/world/resources/ice_blocks_source.h"
#include "game/world/resources/resource_pickups_spawn_controller.h"
#include "game/world/resources/rucksack.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/support/game_scene_test.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::GameObject;
using engine::LogLevel;

class PlaySceneTest : public play_scene_testing::GameSceneTest {
 protected:
  // The play scene under a cover, as the start-up scene's mask (the one mask of the game) leaves it
  // when play is entered.
  void LoadGameScene() {
    GameSceneTest::LoadGameScene();
    GameObject& mask = Create("FullscreenMaskRoot");
    mask.AddComponent<engine::UIPanel>()->SetAlpha(1);
    mask.AddComponent<GUI::NGUIFullscreenMask>();
  }

  // Also on objects that are switched off.
  template <class T>
  std::vector<T*> AllOfType() {
    std::vector<T*> out;
    world().scenes().ForEachLoadedScene([&](engine::Scene& scene) {
      for (const auto& root : scene.roots())
        for (T* t : root->template GetComponentsInChildren<T>(true)) out.push_back(t);
    });
    return out;
  }
  static GameObject& Named(const char* name) {
    GameObject* o = GameObject::Find(name);
    if (!o) throw std::runtime_error(std::string("no object ") + name);
    return *o;
  }
};

TEST_F(PlaySceneTest, HoldsEverythingTheGameNeedsAndStartsWithoutAComplaint) {
  LoadGameScene();
  Step(2);
  EXPECT_EQ(Problems(), "");

  ASSERT_NE(Named("Mediator").GetComponent<Helpers::Mediator>(), nullptr);
  ASSERT_NE(Named("FullscreenMaskRoot").GetComponent<GUI::NGUIFullscreenMask>(), nullptr);
  ASSERT_NE(engine::FindObjectOfType<GamePlayController>(), nullptr);

  // The avatar: a capsule body on "Player" with the animator whose swing strikes, the stack on its back.
  GameObject& avatar = Named("Player");
  EXPECT_EQ(engine::Layers::LayerToName(avatar.layer()), "Player");
  EXPECT_NE(avatar.GetComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_NE(avatar.GetComponent<engine::Rigidbody>(), nullptr);
  ASSERT_NE(avatar.GetComponent<engine::Animator>(), nullptr);
  EXPECT_EQ(avatar.GetComponent<engine::Animator>()->controllerName, "Player");
  EXPECT_NE(avatar.GetComponentInChildren<Rucksack>(), nullptr);
  EXPECT_NE(avatar.GetComponentInChildren<Pickaxe>(), nullptr);

  // At least 12 ice sources, each with its block models under its first child.
  const auto sources = engine::FindObjectsOfType<IceBlocksSource>();
  EXPECT_GE(sources.size(), 12u);
  for (IceBlocksSource* s : sources) EXPECT_FALSE(s->Blocks().empty()) << s->gameObject().name();

  // The pickup template carries ten ice.
  auto* spawner = engine::FindObjectOfType<ResourcePickupsSpawnController>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_TRUE(spawner->IceblockPickupPrefabTemplate());

  // Five buildings, each with its site (its child "Site") with a volume, blocks and decorations; all
  // but the fridge wait, switched off, for the building before them. The beacon is built of gold.
  const auto buildings = AllOfType<Building>();
  ASSERT_EQ(buildings.size(), 5u);
  for (const char* name : {"Fridge", "Smithy", "Market", "Igloo", "Beacon"}) {
    Building* b = nullptr;
    for (Building* candidate : buildings)
      if (candidate->gameObject().name() == name) b = candidate;
    ASSERT_NE(b, nullptr) << name;
    EXPECT_GE(b->resourceCost, 100) << name;
    EXPECT_LE(b->resourceCost, 2000) << name;
    EXPECT_GT(b->blocks.size(), 4u) << name;
    EXPECT_FALSE(b->nonBlocks.empty()) << name;
    BuildingTrigger* site = nullptr;
    for (BuildingTrigger* t : AllOfType<BuildingTrigger>())
      if (t->gameObject().name() == "Site" && t->gameObject().parent() == &b->gameObject()) site = t;
    ASSERT_NE(site, nullptr) << name;
    EXPECT_EQ(site->building.get(), b);
    EXPECT_TRUE(site->GetComponent<engine::BoxCollider>()->isTrigger()) << name;
  }
  EXPECT_NE(Named("Fridge").GetComponent<FridgeBuilding>(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Market"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Smithy"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Beacon"), nullptr);
  for (Building* b : buildings)
    EXPECT_EQ(b->resourceType, b->gameObject().name() == "Beacon" ? ResourceType::GOLD : ResourceType::ICEBLOCK);
  EXPECT_EQ(AllOfType<ShopBuilding>().size(), 1u);
  EXPECT_EQ(AllOfType<SmithyBuilding>().size(), 1u);
  // Every complete building has its menu; the conditioned objects of the world wait for theirs.
  EXPECT_EQ(AllOfType<ContextMenuTrigger>().size(), 3u);
  EXPECT_EQ(AllOfType<InteractiveTrigger>().size(), 1u);
  EXPECT_GE(AllOfType<BuildingActivationCondition>().size(), 6u);

  auto& effects = Named("GameEasyEffects");
  ASSERT_NE(effects.GetComponent<EasyEffects>(), nullptr);
  EXPECT_EQ(effects.GetComponent<EasyEffects>()->PooledCount("ice-block-mine-hit"), 0);
  auto* sounds = engine::FindObjectOfType<EasySounds>();
  ASSERT_NE(sounds, nullptr);
  EXPECT_GE(sounds->clipDefinitions.size(), 3u);
  for (const auto& d : sounds->clipDefinitions) EXPECT_NE(d.clip, nullptr) << d.name;

  auto* follower = engine::FindObjectOfType<CameraController>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->target.get(), &avatar.transform());
  EXPECT_FALSE(AllOfType<CameraPositionTrigger>().empty());  // the smithy's viewpoint opens with the smithy

  // Texts: ice and gold from the rucksack on the HUD, each building's construction text at its site.
  int buildingTexts = 0;
  for (LabelDisplayTextN* binder : AllOfType<LabelDisplayTextN>()) {
    if (binder->textSource && binder->textSource->GetComponent<Building>()) ++buildingTexts;
  }
  EXPECT_EQ(buildingTexts, 7);  // five sites, the fridge's stock, the market's opening
  EXPECT_EQ(engine::FindObjectsOfType<TMLabelDisplayText3>().size(), 2u);
  auto* fridgeText = Named("Fridge").transform().Find("Site")->gameObject().GetComponentInChildren<LabelDisplayTextN>()->GetComponent<engine::UILabel>();
  EXPECT_EQ(fridgeText->text(), "BUILD\n0/400");
}

TEST_F(PlaySceneTest, TheBootstrapWiresTheControllersAndUncoversTheScene) {
  LoadGameScene();
  Step();
  EXPECT_TRUE(Named("Player").GetComponent<Player>()->Inited());
  EXPECT_TRUE(engine::FindObjectOfType<MiningController>()->Inited());
  EXPECT_TRUE(engine::FindObjectOfType<Persistence::SaveController>()->Inited());
  EXPECT_TRUE(engine::FindObjectOfType<BuildingProcessController>()->Inited());
  auto* panel = Named("FullscreenMaskRoot").GetComponent<engine::UIPanel>();
  EXPECT_GT(panel->alpha(), 0.5f);
  tw.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
}

// The rucksack and its stack view listen before the saved game is loaded, so a saved amount reaches
// both the inventory and the blocks on the avatar's back in the first frame, and the HUD shows it.
TEST_F(PlaySceneTest, ASavedRucksackIsInTheStackAndOnTheHudFromTheFirstFrame) {
  engine::PlayerPrefs::SetString("SerializedState-Inventory", R"({"resourceKeys":[0,1],"resourceValues":[120,7]})");
  LoadGameScene();
  Step();
  auto* rucksack = engine::FindObjectOfType<RucksackController>();
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 120);
  auto* view = engine::FindObjectOfType<Rucksack>();
  size_t shown = 0;
  for (const auto& slot : view->blocks) shown += slot.visible ? 1 : 0;
  EXPECT_EQ(shown, view->ShownSlotCount(120));
  EXPECT_GT(shown, 0u);
  EXPECT_EQ(Named("Ice").GetComponentInChildren<TMLabelDisplayText3>()->GetComponent<engine::TextMeshLabel>()->text(), "120");
  EXPECT_EQ(Named("Gold").GetComponentInChildren<TMLabelDisplayText3>()->GetComponent<engine::TextMeshLabel>()->text(), "7");
}

TEST_F(PlaySceneTest, WithoutTheMaskTheGameStillStarts) {
  LoadGameScene();
  Named("FullscreenMaskRoot").SetActive(false);
  Step();
  EXPECT_EQ(Problems(), "");
  EXPECT_TRUE(Named("Player").GetComponent<Player>()->Inited());
}

TEST_F(PlaySceneTest, AMissingControllerIsNamedAndNothingIsHalfWired) {
  LoadGameScene();
  Named("Persistence").SetActive(false);
  Step();
  EXPECT_TRUE(tw.log().ContainsSubstring(LogLevel::Error, "the play scene has no active SerializationController"));
  EXPECT_FALSE(Named("Player").GetComponent<Player>()->Inited());
}

// The ice and gold panels hug the top-left corner on any window: 20 canvas units in from the left and
// the top (20 pixels wherever the canvas scale is 1), 60 high, 10 apart, 250 wide.
TEST_F(PlaySceneTest, TheHudStaysInTheTopLeftCornerAtAnyWindowShape) {
  LoadGameScene();
  Step();
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1280, 720}, Size{720, 1280}, Size{1600, 576}, Size{1920, 1080}, Size{1280, 720}}) {
    engine::Screen::SetSize(s.w, s.h);
    Step();
    const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
    const engine::Canvas* canvas = Named("HUD").GetComponent<engine::Canvas>();
    const float scale = canvas->scaleFactor();
    const engine::Matrix4x4 canvasToScreen =
        canvas->canvasToScreen() * glm::inverse(canvas->transform().localToWorldMatrix());
    for (auto [name, top] : {std::pair{"Ice", 20.0f}, std::pair{"Gold", 90.0f}}) {
      auto* rt = Named(name).GetComponent<engine::RectTransform>();
      const engine::Matrix4x4 toScreen = canvasToScreen * rt->transform().localToWorldMatrix();
      const engine::Vector4 lo = toScreen * engine::Vector4(rt->rectMin(), 0, 1);
      const engine::Vector4 hi = toScreen * engine::Vector4(rt->rectMax(), 0, 1);
      // Pixels from the top-left corner (the screen's origin is its bottom-left).
      EXPECT_NEAR(lo.x, 20 * scale, 1e-2f) << name << " left at " << at;
      EXPECT_NEAR(hi.x, 270 * scale, 1e-2f) << name << " right at " << at;
      EXPECT_NEAR(s.h - hi.y, top * scale, 1e-2f) << name << " top at " << at;
      EXPECT_NEAR(s.h - lo.y, (top + 60) * scale, 1e-2f) << name << " bottom at " << at;
    }
  }
}

// Held drags toward each edge for longer than it takes to cross the ground: the fence holds.
TEST_F(PlaySceneTest, TheAvatarCannotLeaveTheGround) {
  LoadGameScene();
  Step();
  auto& pointer = engine::PointerDevice::Of(world());
  const engine::Vector2 centre{640, 360};
  struct Case {
    engine::Vector2 drag;
    const char* edge;
  };
  for (const Case& c : {Case{{300, 0}, "east"}, Case{{0, 300}, "north"}, Case{{-300, 0}, "west"}, Case{{0, -300}, "south"}}) {
    pointer.Press(centre);
    Step();
    pointer.MoveTo(centre + c.drag);
    tw.StepSeconds(8.0);
    pointer.Release();
    Step();
    const engine::Vector3 p = Named("Player").transform().position();
    EXPECT_LT(std::abs(p.x), 12.0f) << c.edge;
    EXPECT_LT(std::abs(p.z), 12.0f) << c.edge;
    EXPECT_GT(p.y, -0.5f) << c.edge;
  }
}

}  // namespace

}  // namespace frostpick
