/*
 * Checks that a collider counts as being on a layer when the name of its object's layer number
 * appears in a given list. The fixture names layer 8 before each test and resets the layer names
 * afterwards, because they are set through static calls and could otherwise carry over into other
 * tests.
 */
#include "game/core/trigger_tools.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

class TriggerToolsTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override { engine::Layers::SetName(8, "Player"); }
  void TearDown() override { engine::Layers::Reset(); }
};

TEST_F(TriggerToolsTest, TrueExactlyWhenTheObjectsLayerNameIsListed) {
  struct Case {
    int layer;
    std::vector<std::string_view> args;
    bool expected;
  };
  // One match is enough, wherever it stands in the list, and an empty list matches nothing. The
  // comparison is on names, so layer 20 without a name is matched by an empty string and by no
  // real name.
  const Case cases[] = {
      {8, {"Player"}, true},
      {8, {"Default", "Player"}, true},
      {8, {}, false},
      {8, {"player"}, false},  // names are exact
      {0, {"Player"}, false},
      {0, {"Default"}, true},
      {20, {"Player"}, false},  // an unnamed layer
      {20, {""}, true},         // ... has the empty name
  };
  for (const Case& c : cases) {
    engine::GameObject& g = Create("Probe");
    g.SetLayer(c.layer);
    auto* collider = g.AddComponent<engine::BoxCollider>();
    EXPECT_EQ(TriggerTools::IsColliderOnLayer(*collider, c.args), c.expected)
        << "layer " << c.layer << ", " << c.args.size() << " names";
  }
  engine::GameObject& player = Create("Avatar");
  player.SetLayer(8);
  // The names are given here as a braced list straight in the call, not as a vector, and the
  // collider is of another type.
  EXPECT_TRUE(TriggerTools::IsColliderOnLayer(*player.AddComponent<engine::SphereCollider>(), {"Player"}));
}

}  // namespace

}  // namespace frostpick
