#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/buildings/building.h"
#include "game/buildings/building_block_markers.h"
#include "game/core/mediator.h"
#include "tests/support/test_world.h"

namespace frostpick::frostpick_test {

// A world with a bus and helpers that lay out buildings the way designers do: a building object with
// a child "Blocks" (the blocks root) whose children are the parts.
class BuildingWorldTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override { Create("Mediator").AddComponent<Helpers::Mediator>(); }

  struct Layout {
    int blocks = 10;
    int decorations = 1;
    int32_t cost = 100;
    engine::Vector3 position{0.0f};
  };

  // Builds the tree inactive, sets the designer fields, then activates it so that the building is
  // created with its fields in place (as a scene file does). Block i stands at height i + 1.
  Building& NewBuilding(const std::string& name, const Layout& layout) {
    engine::GameObject& go = Create(name);
    go.SetActive(false);
    go.transform().SetPosition(layout.position);
    engine::GameObject& root = Create("Blocks", &go.transform());
    root.AddComponent<BuildingBlocksRoot>();
    for (int i = 0; i < layout.blocks; ++i) {
      engine::GameObject& block = Create("Block" + std::to_string(i), &root.transform());
      block.transform().SetLocalPosition({0.0f, static_cast<float>(i + 1), 0.0f});
    }
    for (int i = 0; i < layout.decorations; ++i) {
      engine::GameObject& part = Create("Flag" + std::to_string(i), &root.transform());
      part.AddComponent<NonBuildingBlock>();
    }
    auto* building = go.AddComponent<Building>();
    building->resourceCost = layout.cost;
    go.SetActive(true);
    return *building;
  }

  static int ActiveBlocks(const Building& b) {
    int n = 0;
    for (const auto& block : b.blocks) n += block->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  static bool DecorationsShown(const Building& b) {
    for (const auto& part : b.nonBlocks)
      if (!part->gameObject().activeSelf()) return false;
    return !b.nonBlocks.empty();
  }
};

}  // namespace frostpick::frostpick_test
