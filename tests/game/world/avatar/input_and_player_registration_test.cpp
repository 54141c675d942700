// Scene files create these components by class name and set their designer fields by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "game/world/avatar/input_controller.h"
#include "game/world/avatar/player.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::Reflection;

// The whole field list is compared, so a renamed, added or reordered designer field fails here
// before a scene file loses its value. The two targets differ: only the canvas one exposes its
// trigger.
TEST(InputAndPlayerRegistrationTest, ClassesAndDesignerFieldsByName) {
  struct Row {
    const char* type;
    std::vector<std::string> designerFields;
  };
  const Row rows[] = {
      {"InputController", {"deadzone", "radiusPixels"}},
      {"InputControllerJoystick", {"joystick"}},
      {"Player", {"moveSpeed"}},
      {"FullscreenInputTarget", {"trigger", "button"}},
      {"NGUIFullscreenInputTarget", {"button"}},
  };
  for (const Row& row : rows) {
    const engine::ReflectedClass* cls = Reflection::Find(row.type);
    // Stops the test when a class is not registered, since the next line reads through the
    // pointer.
    ASSERT_NE(cls, nullptr) << row.type;
    EXPECT_EQ(cls->FieldNames(engine::kDesigner), row.designerFields) << row.type;
  }
}

TEST(InputAndPlayerRegistrationTest, CreatedByNameWithDefaults) {
  engine::testing::TestWorld tw;
  engine::GameObject& g = tw.Create("Avatar");
  // Creation by name gives no concrete type, so the cast also proves that the name leads to the
  // right class.
  auto* input = dynamic_cast<InputController*>(engine::AddComponentByName(g, "InputController"));
  ASSERT_NE(input, nullptr);
  // No Step has run, so these are the values a component has when a scene file leaves the fields
  // out.
  EXPECT_EQ(input->radiusPixels, 150.0f);
  EXPECT_EQ(input->deadzone, 0.0f);
  EXPECT_TRUE(input->Enabled());
  auto* player = dynamic_cast<Player*>(engine::AddComponentByName(g, "Player"));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->moveSpeed, 1.0f);
}

}  // namespace

}  // namespace frostpick
