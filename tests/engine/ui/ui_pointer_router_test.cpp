/*
 * Checks how presses and releases on the pointer device reach UI widgets: which widget is chosen,
 * and whether it hears a press, a release and a click. Buttons log through their click list and
 * through a recorder component into one vector, so the order between the two is compared as well.
 * A table covers the basic rules, each row in a world of its own. Separate tests change or destroy
 * a held button, replace listeners and hit a world-space widget through a camera. Input takes
 * effect when the world is stepped.
 */
#include "engine/ui/ui_pointer_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/input/pointer_device.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"
#include "engine/ui/ui_handlers.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Refers to the vector of the running fixture, so it is valid only between that fixture's
// constructor and destructor.
std::vector<std::string>* g_log = nullptr;

// Hears every widget notification of its object.
class Recorder : public MonoBehaviour, public IUIPressHandler, public IUIClickHandler {
 public:
  void OnPress(bool pressed) override { g_log->push_back(gameObject().name() + (pressed ? ":press" : ":release")); }
  void OnClick() override { g_log->push_back(gameObject().name() + ":click"); }
};

// The helpers are public because the row builders reach them through a WidgetRoutingTest
// reference, which protected access would refuse inside the derived class that TEST_F makes.
class WidgetRoutingTest : public testing::WorldTest {
 public:
  WidgetRoutingTest() {
    g_log = &events;
    Screen::SetSize(1280, 720);
  }
  ~WidgetRoutingTest() override { g_log = nullptr; }

  // A 100 × 100 button in a screen-space panel; `x`, `y` are pixels from the screen centre.
  GameObject& Button(const std::string& name, float x, float y, int depth = 0, UIPanel* panel = nullptr) {
    if (!panel) panel = DefaultPanel();
    GameObject& g = Create(name, &panel->transform());
    g.transform().SetPosition({x, y, 0});
    g.AddComponent<UISprite>()->SetDepth(depth);
    // The name is captured by value, since the listener runs long after this call has returned. It
    // logs "onClick" where the Recorder logs "click", which lets a test tell the two routes apart
    // and check that the list runs first.
    g.AddComponent<UIButton>()->onClick.Add([this, name] { events.push_back(name + ":onClick"); });
    g.AddComponent<Recorder>();
    return g;
  }
  // Made on first use and then shared by the buttons that name no panel. The cached pointer refers
  // to an object of the world that was current at that moment, so it must be reset when another
  // world takes over.
  UIPanel* DefaultPanel() {
    if (!panel_) panel_ = Create("Panel").AddComponent<UIPanel>();
    return panel_;
  }
  // Screen pixels of a point given from the screen centre.
  static Vector2 At(float x, float y) { return {640 + x, 360 + y}; }
  // Gives the device of the fixture's own world, not that of a world made inside a test.
  PointerDevice& pointer() { return PointerDevice::Of(world()); }

  std::vector<std::string> events;
  UIPanel* panel_ = nullptr;
};

// The press / release / click state machine of engine/ui/README.md, row by row.
TEST_F(WidgetRoutingTest, PressReleaseClickTable) {
  struct Row {
    const char* what;
    // Receives the fixture as an argument, so the builders capture nothing and can be written
    // straight into the table.
    std::function<void(WidgetRoutingTest&)> build;
    // Press at the first point, release at the second; `sameFrame` taps between two frames.
    Vector2 press, release;
    bool sameFrame;
    std::vector<std::string> want;
  };
  // Row one releases at (10, -10), which is still inside a button reaching 50 pixels from its
  // centre, so press and release share a target and a click follows.
  const std::vector<Row> rows{
      {"press and release on a button clicks it",
       [](WidgetRoutingTest& t) { t.Button("A", 0, 0); }, At(0, 0), At(10, -10), false,
       {"A:press", "A:release", "A:onClick", "A:click"}},
      {"a tap between two frames clicks too",
       [](WidgetRoutingTest& t) { t.Button("A", 0, 0); }, At(0, 0), At(0, 0), true,
       {"A:press", "A:release", "A:onClick", "A:click"}},
      {"a disabled button gets nothing",
       [](WidgetRoutingTest& t) { t.Button("A", 0, 0).GetComponent<UIButton>()->SetIsEnabled(false); }, At(0, 0),
       At(0, 0), false, {}},
      {"press on one, release on another: release to the first, no click",
       [](WidgetRoutingTest& t) {
         // A spans x from -50 to 50 and B from 250 to 350, so the press hits A alone and the
         // release lies over B alone.
         t.Button("A", 0, 0);
         t.Button("B", 300, 0);
       },
       At(0, 0), At(300, 0), false, {"A:press", "A:release"}},
      {"press outside every widget reaches nothing, and neither does its release",
       [](WidgetRoutingTest& t) { t.Button("A", 0, 0); }, At(200, 200), At(0, 0), false, {}},
      {"topmost by widget depth wins",
       [](WidgetRoutingTest& t) {
         // All three cover the centre: High spans x from -30 to 70 and Mid from -70 to 30. Depth 5
         // wins although Mid is created last, so creation order does not decide.
         t.Button("Low", 0, 0, 1);
         t.Button("High", 20, 0, 5);
         t.Button("Mid", -20, 0, 3);
       },
       At(0, 0), At(0, 0), false, {"High:press", "High:release", "High:onClick", "High:click"}},
      {"panel depth comes before widget depth",
       [](WidgetRoutingTest& t) {
         // Depth 9 would beat 0 within one panel, but TopPanel's own depth of 1 is compared first
         // and brings its button to the front.
         t.Button("Deep", 0, 0, 9);
         auto* top = GameObject::Create("TopPanel").AddComponent<UIPanel>();
         top->SetDepth(1);
         t.Button("OnTop", 0, 0, 0, top);
       },
       At(0, 0), At(0, 0), false, {"OnTop:press", "OnTop:release", "OnTop:onClick", "OnTop:click"}},
      {"a disabled button on top lets the press through to the one below",
       [](WidgetRoutingTest& t) {
         t.Button("Below", 0, 0, 0);
         // Depth 5 puts this button in front, so the press reaches Below only because a disabled
         // button is passed over.
         t.Button("Disabled", 0, 0, 5).GetComponent<UIButton>()->SetIsEnabled(false);
       },
       At(0, 0), At(0, 0), false, {"Below:press", "Below:release", "Below:onClick", "Below:click"}},
      {"a widget without any handler does not take the pointer",
       [](WidgetRoutingTest& t) {
         t.Button("Below", 0, 0, 0);
         GameObject& deco = GameObject::Create("Decoration", &t.DefaultPanel()->transform());
         // Depth 10 makes the sprite the topmost widget, but its object has no component that
         // could hear a press.
         deco.AddComponent<UISprite>()->SetDepth(10);
       },
       At(0, 0), At(0, 0), false, {"Below:press", "Below:release", "Below:onClick", "Below:click"}},
      {"an invisible full-screen target takes presses anywhere",
       [](WidgetRoutingTest& t) {
         GameObject& g = GameObject::Create("Fullscreen", &t.DefaultPanel()->transform());
         auto* w = g.AddComponent<UIWidget>();
         // The press at (3, 700) and the release at (1200, 5) are near opposite corners, and both
         // must hit the same widget for a click. There is no UIButton here, so no "onClick" entry
         // is expected.
         w->fillScreen = true;
         w->SetAlpha(0);
         g.AddComponent<Recorder>();
       },
       Vector2(3, 700), Vector2(1200, 5), false, {"Fullscreen:press", "Fullscreen:release", "Fullscreen:click"}},
      {"a transparent panel's button still clicks",
       [](WidgetRoutingTest& t) {
         t.DefaultPanel()->SetAlpha(0);
         t.Button("A", 0, 0);
       },
       At(0, 0), At(0, 0), false, {"A:press", "A:release", "A:onClick", "A:click"}},
  };
  for (const Row& row : rows) {
    // Each row on a world of its own: it is the current one, so the helpers build in it.
    testing::TestWorld fresh;
    Screen::SetSize(1280, 720);
    WidgetRoutingTest& t = *this;
    // The fixture outlives the rows, so the leftovers of the previous one must go before building:
    // its log, and a panel pointer into a world that has already been destroyed.
    t.events.clear();
    t.panel_ = nullptr;
    row.build(t);
    // Asks the current world for its device, because pointer() would feed the fixture's world and
    // the row would see no input.
    PointerDevice& p = PointerDevice::Of(World::Current());
    p.Press(row.press);
    // Without this step, press and release are both waiting when the next frame begins, and
    // neither may be lost.
    if (!row.sameFrame) fresh.Step();
    p.Release(row.release);
    fresh.Step();
    EXPECT_EQ(t.events, row.want) << row.what;
  }
}

TEST_F(WidgetRoutingTest, DisablingAButtonWhileHeldKeepsTheReleaseButNotTheClick) {
  GameObject& a = Button("A", 0, 0);
  pointer().Press(At(0, 0));
  Step();
  // The press was delivered in the step before, so its release still follows. Both click entries
  // drop out, because the button is disabled by the time of the release.
  a.GetComponent<UIButton>()->SetIsEnabled(false);
  pointer().Release(At(0, 0));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"A:press", "A:release"}));
}

TEST_F(WidgetRoutingTest, AnObjectDestroyedWhileHeldHearsNothingMore) {
  GameObject& a = Button("A", 0, 0);
  pointer().Press(At(0, 0));
  Step();
  Object::Destroy(&a);
  Step();
  pointer().Release(At(0, 0));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"A:press"}));
  // The router must not hold on to the destroyed object after the release, or a later event could
  // reach a dead target.
  EXPECT_EQ(UIPointerRouter::Current().pressedObject(), nullptr);
}

TEST_F(WidgetRoutingTest, EventTriggerListsCanBeReplaced) {
  GameObject& g = Create("Target", &DefaultPanel()->transform());
  g.AddComponent<UIWidget>()->fillScreen = true;
  auto* trigger = g.AddComponent<UIEventTrigger>();
  trigger->onPress.Add([this] { events.push_back("old press"); });
  // Clearing must remove the first listener for good: "old press" would otherwise come ahead of
  // "press" in the log.
  trigger->onPress.Clear();
  trigger->onPress.Add([this] { events.push_back("press"); });
  trigger->onRelease.Add([this] { events.push_back("release"); });
  trigger->onClick.Add([this] { events.push_back("click"); });
  pointer().Press({1, 1});
  pointer().Release({2, 2});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(WidgetRoutingTest, WorldSpaceWidgetsAreHitThroughTheCamera) {
  GameObject& cam = Create("Camera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  auto* world = Create("WorldPanel").AddComponent<UIPanel>();
  world->space = UISpace::World;
  GameObject& a = Button("A", 0, 0, 0, world);
  a.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 units wide at 0.01: one world unit
  a.transform().SetPosition({2, 0, 0});
  Camera* c = Camera::main();
  // The button is one unit wide around (2, 0), so it spans x from 1.5 to 2.5 and y from -0.5 to
  // 0.5. The point (2.4, 0.4) is just inside and (2.6, 0) just outside.
  const Vector3 onA = c->WorldToScreenPoint({2.4f, 0.4f, 0});
  const Vector3 beside = c->WorldToScreenPoint({2.6f, 0, 0});
  // The miss is played first, while the log is still empty, so the hit below needs no clearing in
  // between.
  pointer().Press({beside.x, beside.y});
  pointer().Release({beside.x, beside.y});
  Step();
  EXPECT_TRUE(events.empty());
  pointer().Press({onA.x, onA.y});
  pointer().Release({onA.x, onA.y});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"A:press", "A:release", "A:onClick", "A:click"}));
}

}  // namespace
}  // namespace engine
