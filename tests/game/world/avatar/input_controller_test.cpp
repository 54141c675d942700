/*
 * Drives an InputController through a simulated pointer and checks the direction it reports.
 * Controller() creates the component, and Drag() plays a press and a move over two frames, each
 * closed by a Step so that the controller sees both pointer states. The tests then read IsDown,
 * PressStart and Dir. They also separate two ways of switching off: SetInputEnabled zeroes the
 * direction but keeps the press, while SetEnabled forgets the press.
 */
#include "game/world/avatar/input_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/pointer_device.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::PointerDevice;
using engine::Vector2;

class InputControllerTest : public engine::testing::WorldTest {
 protected:
  // The fields are set before the first Step, so they are in place when the component starts.
  InputController& Controller(float deadzone = 0, float radiusPixels = 150) {
    auto* c = Create("Input").AddComponent<InputController>();
    c->deadzone = deadzone;
    c->radiusPixels = radiusPixels;
    Step();  // Start
    return *c;
  }
  PointerDevice& pointer() { return PointerDevice::Of(world()); }
  // A person's drag: press, hold a frame, move, hold a frame.
  void Drag(Vector2 from, Vector2 to) {
    pointer().Press(from);
    Step();
    pointer().MoveTo(to);
    Step();
  }
};

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
}

TEST_F(InputControllerTest, DragFromThePressPointGivesTheDirection) {
  struct Case {
    const char* what;
    float deadzone, radius;
    Vector2 offset;
    Vector2 want;
  };
  // The offset is divided by the radius, then limited to length 1: {-600, -600} / 150 is {-4, -4},
  // which shrinks to about -0.707 on both axes. The deadzone applies to the scaled value, so 30 /
  // 150 = 0.2 is kept while 20 / 150 = 0.13 reads as zero.
  const Case cases[] = {
      {"300 px right: clamped to full deflection", 0, 150, {300, 0}, {1, 0}},
      {"75 px right: half", 0, 150, {75, 0}, {0.5f, 0}},
      {"up and left, inside the radius", 0, 150, {-90, 120}, {-0.6f, 0.8f}},
      {"far diagonal keeps its direction", 0, 150, {-600, -600}, {-0.70710677f, -0.70710677f}},
      {"20 px under a deadzone of 0.2 (0.13): none", 0.2f, 150, {20, 0}, {0, 0}},
      {"30 px exactly at a deadzone of 0.2: kept", 0.2f, 150, {30, 0}, {0.2f, 0}},
      {"axes divided separately by the radius", 0, 100, {30, -40}, {0.3f, -0.4f}},
      {"a radius of zero: full deflection along the drag", 0, 0, {0, 5}, {0, 1}},
      {"a radius of zero and no drag: none", 0, 0, {0, 0}, {0, 0}},
  };
  InputController& input = Controller();
  const Vector2 from{400, 300};
  for (const Case& c : cases) {
    input.deadzone = c.deadzone;
    input.radiusPixels = c.radius;
    Drag(from, from + c.offset);
    EXPECT_TRUE(input.IsDown()) << c.what;
    EXPECT_EQ(input.PressStart(), engine::Vector3(400, 300, 0)) << c.what;
    ExpectNear(input.Dir(), c.want, c.what);
    ExpectNear(input.Input(), c.want, c.what);
    EXPECT_FLOAT_EQ(input.InputX(), input.Dir().x) << c.what;
    EXPECT_FLOAT_EQ(input.InputY(), input.Dir().y) << c.what;
    // Ends the press so that the next case starts a new one with its own offset.
    pointer().Release();
    Step();
  }
}

TEST_F(InputControllerTest, ReleaseEndsTheDrag) {
  InputController& input = Controller();
  Drag({100, 100}, {175, 100});
  ExpectNear(input.Dir(), {0.5f, 0}, "while held");
  pointer().Release();
  Step();
  EXPECT_FALSE(input.IsDown());
  EXPECT_EQ(input.Dir(), Vector2(0, 0));
  // A new press starts from its own point, not the old one.
  Drag({500, 500}, {500, 425});
  // 75 of 150 pixels gives -0.5. Measured from the old press at {100, 100}, the offset would be
  // {400, 325} and both axes would come out positive.
  ExpectNear(input.Dir(), {0, -0.5f}, "second drag");
}

TEST_F(InputControllerTest, PressAndReleaseInOneFrameLeaveNoDirection) {
  InputController& input = Controller();
  pointer().Press({100, 100});
  pointer().MoveTo({400, 100});
  pointer().Release({400, 100});
  Step();
  EXPECT_FALSE(input.IsDown());
  EXPECT_EQ(input.Dir(), Vector2(0, 0));
}

TEST_F(InputControllerTest, DisabledInputReadsZeroAndResumesFromThePressPoint) {
  InputController& input = Controller();
  Drag({100, 100}, {250, 100});
  ExpectNear(input.Dir(), {1, 0}, "enabled");
  input.SetInputEnabled(false);
  EXPECT_FALSE(input.Enabled());
  Step();
  EXPECT_EQ(input.Dir(), Vector2(0, 0));
  EXPECT_TRUE(input.IsDown());
  input.SetInputEnabled(true);
  Step();
  // The pointer hasn't moved since the drag, so full deflection can only come from the remembered
  // press point: 250 - 100 = 150 pixels.
  ExpectNear(input.Dir(), {1, 0}, "enabled again, same press");
}

TEST_F(InputControllerTest, APressHeldBeforeTheControllerWatchedIsIgnored) {
  pointer().Press({100, 100});
  Step();
  auto* input = Create("Late").AddComponent<InputController>();
  pointer().MoveTo({400, 100});
  Step(2);
  EXPECT_FALSE(input->IsDown());
  EXPECT_EQ(input->Dir(), Vector2(0, 0));
}

TEST_F(InputControllerTest, SwitchingTheComponentOffDropsTheDirection) {
  InputController& input = Controller();
  Drag({100, 100}, {250, 100});
  input.SetEnabled(false);  // the component itself: Update stops
  Step();
  EXPECT_EQ(input.Dir(), Vector2(0, 0));
  EXPECT_FALSE(input.IsDown());
  input.SetEnabled(true);
  // The pointer was never released, and 200 pixels from the old press would give full deflection
  // if that press had been kept.
  pointer().MoveTo({300, 100});
  Step();
  EXPECT_EQ(input.Dir(), Vector2(0, 0)) << "the held press began while it was not watching";
}

}  // namespace

}  // namespace frostpick
