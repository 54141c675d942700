/*
 * Drags a simulated pointer over a floating joystick and checks the direction it reports. The base
 * lands where the press happens, and the direction is the drag from there divided by the range,
 * cut to length 1. Pointer input reaches the joystick when the world steps, so the tests step
 * before reading.
 */
#include "engine/ui/floating_joystick.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/pointer_device.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class FloatingJoystickTest : public testing::WorldTest {
 protected:
  FloatingJoystick& Stick() {
    auto* j = Create("Joystick").AddComponent<FloatingJoystick>();
    Step();  // Start
    return *j;
  }
  PointerDevice& pointer() { return PointerDevice::Of(world()); }
};

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST_F(FloatingJoystickTest, DirectionFollowsTheDragWithinTheRange) {
  FloatingJoystick& j = Stick();
  j.handleRange = 100;
  struct Case {
    const char* what;
    Vector2 to;
    Vector2 want;
  };
  // The targets are measured from the press at (500, 300): (440, 380) is a drag of (-60, 80),
  // which over a range of 100 gives (-0.6, 0.8).
  const Case cases[] = {
      {"at the press point", {500, 300}, {0, 0}},
      {"half way right", {550, 300}, {0.5f, 0}},
      {"up and left", {440, 380}, {-0.6f, 0.8f}},
      {"past the range: clamped to length 1", {500, 0}, {0, -1}},
      {"far diagonal", {900, 700}, {0.70710677f, 0.70710677f}},
  };
  pointer().Press({500, 300});
  Step();
  EXPECT_TRUE(j.pressed());
  EXPECT_EQ(j.basePosition(), Vector2(500, 300));
  for (const Case& c : cases) {
    pointer().MoveTo(c.to);
    Step();
    ExpectNear(j.direction(), c.want, c.what);
  }
  ExpectNear(j.knobPosition(), Vector2(500, 300) + j.direction() * 100.0f, "knob at the deflection");
  pointer().Release();
  Step();
  EXPECT_FALSE(j.pressed());
  EXPECT_EQ(j.direction(), Vector2(0, 0));
}

TEST_F(FloatingJoystickTest, DeadZoneAxesAndSnapping) {
  FloatingJoystick& j = Stick();
  j.deadZone = 0.2f;
  pointer().Press({0, 0});
  // The 0.8 read below for a drag of 80 shows the default range to be 100, so this drag is 0.15,
  // under the dead zone.
  pointer().MoveTo({15, 0});
  Step();
  EXPECT_EQ(j.direction(), Vector2(0, 0)) << "inside the dead zone";

  pointer().MoveTo({80, 30});  // 20.6° above the x axis
  Step();
  EXPECT_NEAR(j.Horizontal(), 0.8f, 1e-4f);
  EXPECT_NEAR(j.Vertical(), 0.3f, 1e-4f) << "unsnapped";
  j.snapX = j.snapY = true;
  // No step is needed after setting the flags, because snapping is applied when an axis is read.
  EXPECT_EQ(j.Horizontal(), 1.0f);
  EXPECT_EQ(j.Vertical(), 0.0f) << "within 22.5° of the x axis";
  pointer().MoveTo({-60, -60});
  Step();
  EXPECT_EQ(j.Horizontal(), -1.0f);
  EXPECT_EQ(j.Vertical(), -1.0f) << "a diagonal snaps on both axes";
  EXPECT_NEAR(j.direction().x, -0.6f, 1e-4f) << "the direction itself is never snapped";

  j.axisOptions = FloatingJoystick::AxisOptions::Horizontal;
  Step();
  EXPECT_NEAR(j.direction().y, 0.0f, 1e-6f);
  EXPECT_NEAR(j.direction().x, -0.6f, 1e-4f);

  j.SetEnabled(false);
  EXPECT_FALSE(j.pressed());
  EXPECT_EQ(j.direction(), Vector2(0, 0));
}

TEST_F(FloatingJoystickTest, ATapWithinOneFrameLeavesNoDirection) {
  FloatingJoystick& j = Stick();
  pointer().Press({10, 10});
  pointer().MoveTo({90, 10});
  pointer().Release();
  // All three inputs fall into one step, so the release must win over the drag of 80 before it.
  Step();
  EXPECT_FALSE(j.pressed());
  EXPECT_EQ(j.direction(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine
