#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/core/wall_clock.h"
#include "engine/data/record.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/buildings/building_block_markers.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/game/buildings/building_fixture.h"

namespace frostpick::frostpick_test {

// A world with a bus, a rucksack, a wall clock that stands still at kNow, and helpers for buildings of
// any kind, complete ones, menus laid out as screen-space widgets (so that the pointer can press them)
// and an avatar on the "Player" layer.
class EconomyWorldTest : public BuildingWorldTest {
 protected:
  static constexpr double kNow = 1.8e9;  // 2027
  static constexpr int kPlayerLayer = 8;

  RucksackController* rucksack = nullptr;

  void SetUp() override {
    BuildingWorldTest::SetUp();
    engine::Layers::SetName(kPlayerLayer, "Player");
    engine::Screen::SetSize(1280, 720);
    wallClock().Set(kNow);
    rucksack = Create("Inventory").AddComponent<RucksackController>();
    Step();
  }
  void TearDown() override { engine::Layers::Reset(); }

  engine::WallClock& wallClock() { return world().Subsystem<engine::WallClock>(); }
  engine::PointerDevice& pointer() { return engine::PointerDevice::Of(world()); }

  template <class B>
  B& NewBuildingOf(const std::string& name, int32_t cost = 100, int blocks = 4) {
    engine::GameObject& go = Create(name);
    go.SetActive(false);
    engine::GameObject& root = Create("Blocks", &go.transform());
    root.AddComponent<BuildingBlocksRoot>();
    for (int i = 0; i < blocks; ++i)
      Create("Block" + std::to_string(i), &root.transform()).transform().SetLocalPosition({0.0f, float(i + 1), 0.0f});
    B* b = go.AddComponent<B>();
    b->resourceCost = cost;
    go.SetActive(true);
    return *b;
  }
  static void Finish(Building& b) {
    if (!b.Complete()) b.AddResource(Resource(ResourceType::ICEBLOCK, b.resourceCost - b.ResourcesAdded()));
  }
  void Give(ResourceType type, int32_t amount) { rucksack->AddResource(Resource(type, amount)); }
  int32_t Has(ResourceType type) const { return rucksack->GetResourceAmount(type); }

  // Overwrites `target` from a record and runs its load hook, as the store does.
  template <class T>
  void Load(T& target, const std::string& record) {
    ASSERT_TRUE(engine::FromJsonOverwrite(record, target)) << record;
    target.OnAfterDeserialize();
  }

  // A menu object of type M (screen-space panel at the screen centre) with the named widgets: buttons
  // (100 × 60 sprites) at x = −200, 0, 200, … and labels above them. Built inactive and then activated,
  // so that `configure` can set fields before the menu wakes.
  template <class M, class Configure>
  M& NewMenu(const std::string& name, std::initializer_list<const char*> buttons,
             std::initializer_list<const char*> labels, Configure configure) {
    engine::GameObject& go = Create(name);
    go.SetActive(false);
    go.AddComponent<engine::UIPanel>();
    float x = -200;
    for (const char* b : buttons) {
      engine::GameObject& w = Create(b, &go.transform());
      w.transform().SetPosition({x, 0, 0});
      w.AddComponent<engine::UISprite>()->SetSize(100, 60);
      w.AddComponent<engine::UIButton>();
      x += 200;
    }
    for (const char* l : labels) Create(l, &go.transform()).AddComponent<engine::UILabel>();
    M* menu = go.AddComponent<M>();
    configure(*menu);
    go.SetActive(true);
    return *menu;
  }
  // Screen pixels of a screen-space widget's object.
  static engine::Vector2 ScreenPointOf(const engine::GameObject& widget) {
    const engine::Vector3 p = widget.transform().position();
    return {640 + p.x, 360 + p.y};
  }
  // Press and release on the object, a frame apart.
  void Tap(const engine::GameObject& widget) {
    pointer().Press(ScreenPointOf(widget));
    Step();
    pointer().Release(ScreenPointOf(widget));
    Step();
  }

  engine::GameObject& NewAvatar(const engine::Vector3& at) {
    engine::GameObject& go = Create("Avatar");
    go.SetLayer(kPlayerLayer);
    go.transform().SetPosition(at);
    go.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    go.AddComponent<engine::SphereCollider>();
    return go;
  }
  engine::GameObject& NewVolume(const std::string& name, const engine::Vector3& at) {
    engine::GameObject& go = Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return go;
  }
  void Walk(engine::GameObject& who, const engine::Vector3& to) {
    who.transform().SetPosition(to);
    Step(2);
  }
};

}  // namespace frostpick::frostpick_test
