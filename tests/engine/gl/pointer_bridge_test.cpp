/*
 * Sends window pointer events through FeedPointer into the world's PointerDevice and checks them
 * at two ends: the device's event list with the Input state, and the click of a UI button. Fed
 * events show up in Input only after Step(), so the tests feed, step and then read.
 */
#include "engine/gl/pointer_bridge.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_pointer_router.h"
#include "engine/ui/ui_sprite.h"
#include "tests/support/test_world.h"

namespace engine::gl {
namespace {

class PointerBridgeTest : public engine::testing::WorldTest {
 protected:
  PointerDevice& device() { return PointerDevice::Of(world()); }
  void Feed(PointerPhase phase, Vector2 p) { FeedPointer(device(), {phase, p}); }
};

// Each window event arrives at the device as the matching primary-pointer event, positions untouched.
TEST_F(PointerBridgeTest, WindowEventsBecomePointerEventsInOrder) {
  Feed(PointerPhase::Move, {5, 6});
  Feed(PointerPhase::Down, {10, 20});
  Feed(PointerPhase::Move, {15, 25});
  Feed(PointerPhase::Up, {30, 40});
  Step();
  const auto& events = device().frameEvents();
  ASSERT_EQ(events.size(), 4u);
  const engine::PointerEvent::Kind kinds[] = {engine::PointerEvent::Move, engine::PointerEvent::Press,
                                              engine::PointerEvent::Move, engine::PointerEvent::Release};
  const Vector2 at[] = {{5, 6}, {10, 20}, {15, 25}, {30, 40}};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, kinds[i]) << i;
    EXPECT_EQ(events[i].position, at[i]) << i;
  }
  // Down and up are both true because the press and the release were fed before the same Step().
  // The mouse position is that of the last event, with z set to 0.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
}

// A press held across frames, then released over a button: the UI router sees the window's pointer.
TEST_F(PointerBridgeTest, UiHearsTheWindowPointer) {
  Screen::SetSize(800, 600);
  UIPointerRouter::Of(world());
  GameObject& hud = Create("HUD");
  hud.AddComponent<UIPanel>();
  GameObject& b = Create("Button", &hud.transform());
  b.AddComponent<UISprite>()->SetSize(100, 100);
  int clicks = 0;
  b.AddComponent<UIButton>()->onClick.Add([&] { ++clicks; });

  Feed(PointerPhase::Down, {400, 300});  // the screen centre, where the button sits
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The button is 100 x 100 and centred on (400, 300), so it covers 350 to 450 across and 250 to
  // 350 upward. The pointer is still inside at (410, 310), and the release there counts as a
  // click.
  Feed(PointerPhase::Move, {410, 310});
  Step();
  EXPECT_EQ(clicks, 0);
  Feed(PointerPhase::Up, {410, 310});
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::gl
