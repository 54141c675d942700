/*
 * Presses and releases a simulated pointer over canvases and compares the events that arrive, in
 * order. MakeButton makes the click, down and up of a button append to the shared events vector;
 * Tap or the table loop then moves the pointer and steps the world so that the events are
 * delivered. The table builds each scene in a fresh world, while the other tests use the fixture's
 * own. Since events outlives a scene, it has to be cleared before the next one is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_device.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer_router.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Canvas UI routing on a 1280 × 720 screen; element positions are canvas units from the screen centre.
class CanvasRoutingTest : public testing::WorldTest {
 public:
  // At assumes this size: it adds half of it to the offsets. Changing one without the other would
  // shift the presses away from the elements.
  CanvasRoutingTest() { Screen::SetSize(1280, 720); }

  Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* c = Create(name).AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return *c;
  }
  // A 100 × 100 image with a Button that logs its clicks and an EventTrigger that logs down and up.
  GameObject& MakeButton(const std::string& name, Transform& parent, float x = 0, float y = 0) {
    GameObject& g = Create(name, &parent);
    // The image comes first because it brings the RectTransform that the next line fetches and
    // dereferences.
    g.AddComponent<Image>();
    g.GetComponent<RectTransform>()->SetAnchoredPosition({x, y});
    // The name is captured by copy, since the parameter is gone by the time the handlers run. They
    // also use the fixture through this, so it must outlive the buttons.
    g.AddComponent<Button>()->onClick.Add([this, name] { events.push_back(name + ":click"); });
    auto* trigger = g.AddComponent<EventTrigger>();
    trigger->AddEntry(EventTriggerType::PointerDown).Add([this, name](const PointerEventData&) {
      events.push_back(name + ":down");
    });
    trigger->AddEntry(EventTriggerType::PointerUp).Add([this, name](const PointerEventData&) {
      events.push_back(name + ":up");
    });
    return g;
  }
  // Takes an offset from the screen centre in pixels, so At(300, 0) is (940, 360). That matches
  // canvas units only while the canvas scale is 1.
  static Vector2 At(float x, float y) { return {640 + x, 360 + y}; }
  void Tap(Vector2 press, Vector2 release) {
    PointerDevice::Of(world()).Press(press);
    // The press gets a step of its own, so it is handled at its own position before the pointer is
    // released somewhere else.
    Step();
    PointerDevice::Of(world()).Release(release);
    Step();
  }

  std::vector<std::string> events;
};

TEST_F(CanvasRoutingTest, PressReleaseClickTable) {
  struct Row {
    const char* what;
    std::function<void(CanvasRoutingTest&)> build;
    Vector2 press, release;
    std::vector<std::string> want;
  };
  // A button reaches 50 units from its centre, so the first row's release at (40, 40) is still on
  // it and clicks. The up goes to the object that took the press, even when the release is
  // elsewhere, and it comes before the click.
  const std::vector<Row> rows{
      {"press and release on a button clicks it",
       [](CanvasRoutingTest& t) { t.MakeButton("A", t.MakeCanvas().transform()); }, At(0, 0), At(40, 40),
       {"A:down", "A:up", "A:click"}},
      {"a button that is not interactable does not click",
       [](CanvasRoutingTest& t) {
         t.MakeButton("A", t.MakeCanvas().transform()).GetComponent<Button>()->interactable = false;
       },
       At(0, 0), At(0, 0), {"A:down", "A:up"}},
      {"press on one, release on another: no click",
       [](CanvasRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeButton("A", c.transform());
         // B covers x from 250 to 350 and does not overlap A, so the release is clearly on another
         // button. B hears nothing, not even the up.
         t.MakeButton("B", c.transform(), 300, 0);
       },
       At(0, 0), At(300, 0), {"A:down", "A:up"}},
      {"later in the hierarchy draws on top and wins",
       [](CanvasRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeButton("First", c.transform());
         // First covers x from -50 to 50 and Second from -30 to 70, so the press at 10 lies on
         // both and only the draw order decides.
         t.MakeButton("Second", c.transform(), 20, 0);
       },
       At(10, 0), At(10, 0), {"Second:down", "Second:up", "Second:click"}},
      {"a higher sortingOrder wins over hierarchy order",
       [](CanvasRoutingTest& t) {
         // Created before the back canvas on purpose: by hierarchy order alone Back would win, so
         // the expected result can come only from sortingOrder.
         t.MakeButton("Front", t.MakeCanvas("Front canvas", 5).transform());
         t.MakeButton("Back", t.MakeCanvas("Back canvas", 0).transform());
       },
       At(0, 0), At(0, 0), {"Front:down", "Front:up", "Front:click"}},
      {"a group that does not block raycasts lets the pointer through",
       [](CanvasRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeButton("Below", c.transform());
         t.MakeButton("Glass", c.transform()).AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       At(0, 0), At(0, 0), {"Below:down", "Below:up", "Below:click"}},
      {"a group that is not interactable silences its buttons",
       [](CanvasRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         // The flag sits on the canvas and reaches the button below it. It holds back the click,
         // but the EventTrigger still gets down and up.
         c.gameObject().AddComponent<CanvasGroup>()->interactable = false;
         t.MakeButton("A", c.transform());
       },
       At(0, 0), At(0, 0), {"A:down", "A:up"}},
      {"an image without handlers takes the press and nothing hears it",
       [](CanvasRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeButton("Below", c.transform());
         GameObject::Create("Cover", &c.transform()).AddComponent<Image>();
       },
       At(0, 0), At(0, 0), {}},
      {"a child image passes the press to its parent's handlers",
       [](CanvasRoutingTest& t) {
         GameObject& a = t.MakeButton("A", t.MakeCanvas().transform());
         GameObject::Create("Icon", &a.transform()).AddComponent<Image>();
       },
       At(0, 0), At(0, 0), {"A:down", "A:up", "A:click"}},
  };
  for (const Row& row : rows) {
    testing::TestWorld fresh;  // the current world while it lives: the helpers build in it
    Screen::SetSize(1280, 720);
    events.clear();
    row.build(*this);
    // Tap works on the fixture's own world, so the loop drives the pointer and the steps of the
    // fresh one itself.
    PointerDevice::Of(World::Current()).Press(row.press);
    fresh.Step();
    PointerDevice::Of(World::Current()).Release(row.release);
    fresh.Step();
    EXPECT_EQ(events, row.want) << row.what;
  }
}

TEST_F(CanvasRoutingTest, InvisibleFullScreenTargetTakesPressesEverywhere) {
  Canvas& canvas = MakeCanvas();
  GameObject& target = Create("FullscreenTarget", &canvas.transform());
  target.AddComponent<Image>();
  target.GetComponent<RectTransform>()->Stretch();
  // Alpha 0 hides the image but must not take it out of hit testing. The finalAlpha check below
  // makes sure that the presses land on something invisible.
  target.AddComponent<CanvasGroup>()->SetAlpha(0);
  auto* trigger = target.AddComponent<EventTrigger>();
  trigger->AddEntry(EventTriggerType::PointerDown).Add([this](const PointerEventData& d) {
    events.push_back("down at " + std::to_string(static_cast<int>(d.position.x)));
  });
  trigger->AddEntry(EventTriggerType::PointerUp).Add([this](const PointerEventData&) { events.push_back("up"); });
  EXPECT_FLOAT_EQ(target.GetComponent<Image>()->finalAlpha(), 0.0f);
  // The taps start next to one corner and end near the opposite one, so both ends of the stretched
  // rectangle are tried. The up arrives although the pointer has crossed the screen.
  Tap({1, 1}, {1279, 719});
  Tap({1279, 1}, {5, 5});
  EXPECT_EQ(events, (std::vector<std::string>{"down at 1", "up", "down at 1279", "up"}));
}

TEST_F(CanvasRoutingTest, ScaledCanvasAndWorldSpaceCanvasAreHitWhereTheyAre) {
  // A scale factor of 2 makes a 100-unit button 200 pixels wide.
  Canvas& canvas = MakeCanvas();
  auto* scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  MakeButton("Big", canvas.transform(), 100, 0);  // centre 200 px right of the screen centre
  // The button covers 100 to 300 pixels right of the centre, so 290 hits and 310 misses, leaving
  // one set of events for two taps. Without the scale its right edge would be at 150 and both
  // would miss.
  Tap(At(290, 0), At(290, 0));
  Tap(At(310, 0), At(310, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"Big:down", "Big:up", "Big:click"}));

  events.clear();
  GameObject& camera = Create("Camera");
  camera.transform().SetPosition({0, 0, -10});
  camera.AddComponent<Camera>();
  Canvas& inWorld = MakeCanvas("World canvas");
  inWorld.renderMode = Canvas::RenderMode::WorldSpace;
  inWorld.transform().SetPosition({-3, 0, 0});
  // At 0.01 the 100-unit button is one world unit wide and covers x from -3.5 to -2.5 and y from
  // -0.5 to 0.5. The point projected below, (-3.3, 0.2), is inside it but off centre, so a wrong
  // scale or position is likely to show.
  inWorld.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  MakeButton("Sign", inWorld.transform());
  const Vector3 onSign = Camera::main()->WorldToScreenPoint({-3.3f, 0.2f, 0});
  Tap({onSign.x, onSign.y}, {onSign.x, onSign.y});
  EXPECT_EQ(events, (std::vector<std::string>{"Sign:down", "Sign:up", "Sign:click"}));
}

TEST_F(CanvasRoutingTest, AHandlerThatDestroysItsObjectEndsTheEventSafely) {
  Canvas& canvas = MakeCanvas();
  GameObject& a = MakeButton("A", canvas.transform());
  // Added beside the PointerDown entry from MakeButton, which still logs A:down. The object dies
  // in the middle of its own event, and the release that follows must find no one to give an up or
  // a click to.
  a.GetComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerDown).Add([&a](const PointerEventData&) {
    Object::DestroyImmediate(&a);
  });
  Tap(At(0, 0), At(0, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"A:down"}));
}

}  // namespace
}  // namespace engine
