/*
 * Checks the input controller that takes its values from an on-screen floating joystick, driving
 * the stick with a simulated pointer. The controller looks for the joystick when it starts, so
 * each test needs a Step before it reads anything.
 */
#include "game/world/avatar/input_controller_joystick.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/pointer_device.h"
#include "engine/ui/floating_joystick.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::FloatingJoystick;
using engine::PointerDevice;
using engine::Vector2;

class InputControllerJoystickTest : public engine::testing::WorldTest {};

TEST_F(InputControllerJoystickTest, ReadsTheJoystickFoundAtStart) {
  auto* stick = Create("Joystick").AddComponent<FloatingJoystick>();
  stick->handleRange = 100;
  auto* input = Create("Input").AddComponent<InputControllerJoystick>();
  Step();
  ASSERT_EQ(input->joystick.get(), stick);
  EXPECT_TRUE(input->Enabled());

  // The first press sets the stick's centre. Moving to (560, 220) is an offset of (60, -80), which
  // divided by the handle range of 100 gives (0.6, -0.8).
  PointerDevice::Of(world()).Press({500, 300});
  Step();
  PointerDevice::Of(world()).MoveTo({560, 220});
  Step();
  EXPECT_NEAR(input->InputX(), 0.6f, 1e-5f);
  EXPECT_NEAR(input->InputY(), -0.8f, 1e-5f);
  EXPECT_EQ(input->Input(), stick->direction());

  // Snapping shows in the axes but not in the direction.
  stick->snapX = stick->snapY = true;
  EXPECT_EQ(input->InputX(), 1.0f);
  EXPECT_EQ(input->InputY(), -1.0f);
  EXPECT_NEAR(input->Input().x, 0.6f, 1e-5f);

  // Switching the input off disables the joystick component too, and the direction falls back to
  // zero although the pointer is still down.
  input->SetInputEnabled(false);
  EXPECT_FALSE(stick->enabled());
  EXPECT_FALSE(input->Enabled());
  EXPECT_EQ(input->Input(), Vector2(0, 0));
}

TEST_F(InputControllerJoystickTest, WithoutAJoystickReadsZeroAndWarns) {
  auto* input = Create("Input").AddComponent<InputControllerJoystick>();
  Step();
  EXPECT_TRUE(log().ContainsSubstring(engine::LogLevel::Warning, "InputControllerJoystick on \"Input\": no FloatingJoystick in the scene"));
  EXPECT_FALSE(input->Enabled());
  // Enabling input with no joystick must be harmless, and the axes go on reading zero.
  input->SetInputEnabled(true);
  EXPECT_EQ(input->InputX(), 0.0f);
  EXPECT_EQ(input->Input(), Vector2(0, 0));
}

}  // namespace

}  // namespace frostpick
