/*
 * Runs the same touch tests against two full-screen input targets, one built on the canvas toolkit
 * and one on the widget toolkit. A pointer device feeds presses and releases, Step runs one frame,
 * and a reader component records what a screen would see in Update and in LateUpdate. The
 * parameterised fixture builds the matching objects and finds the current instance through a
 * shared base type, so each test body is written once. Two further tests check how each target
 * sets up its own trigger.
 */
#include "game/world/avatar/fullscreen_input_target.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_trigger.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/world/avatar/ngui_fullscreen_input_target.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::GameObject;
using engine::PointerDevice;

// What a screen reading a target sees in its Update and, later in the same frame, its LateUpdate.
class TargetReader : public engine::MonoBehaviour {
 public:
  // Looked up again on each read, because the current target can be destroyed and replaced while
  // the reader lives.
  std::function<FullscreenTouchState*()> target;
  std::string update, late;  // "held down up" as 0/1 digits
  void Update() override { update = Read(); }
  void LateUpdate() override { late = Read(); }

 private:
  // The button numbers 0, 3 and -1 differ on purpose: a full-screen touch has no separate buttons,
  // so the number must not change the answer.
  std::string Read() const {
    FullscreenTouchState* t = target();
    if (!t) return "none";
    return std::string() + (t->GetMouseButton(0) ? '1' : '0') + (t->GetMouseButtonDown(3) ? '1' : '0') +
           (t->GetMouseButtonUp(-1) ? '1' : '0');
  }
};

enum class Kind { Canvas, Widget };

class FullscreenInputTargetTest : public engine::testing::WorldTest,
                                  public ::testing::WithParamInterface<Kind> {
 protected:
  // Fixes the screen size so that the pixel positions used below, such as (100, 600), lie inside
  // the touch area.
  FullscreenInputTargetTest() { engine::Screen::SetSize(1280, 720); }

  // A full-screen touch area of the kind under test, as a scene would set it up.
  GameObject& MakeTarget(const std::string& name = "Target") {
    // The canvas target needs an Image stretched over its parent to have an area that can be hit;
    // the widget gets the same from fillScreen.
    if (GetParam() == Kind::Canvas) {
      GameObject& canvas = Create(name + "Canvas");
      canvas.AddComponent<engine::Canvas>();
      GameObject& g = Create(name, &canvas.transform());
      g.AddComponent<engine::Image>();
      g.GetComponent<engine::RectTransform>()->Stretch();
      g.AddComponent<FullscreenInputTarget>();
      return g;
    }
    GameObject& panel = Create(name + "Panel");
    panel.AddComponent<engine::UIPanel>();
    GameObject& g = Create(name, &panel.transform());
    g.AddComponent<engine::UIWidget>()->fillScreen = true;
    g.AddComponent<NGUIFullscreenInputTarget>();
    return g;
  }
  // Each target class keeps its own current instance, so the lookup has to follow the kind under
  // test.
  FullscreenTouchState* Instance() const {
    if (GetParam() == Kind::Canvas) return FullscreenInputTarget::Instance();
    return NGUIFullscreenInputTarget::Instance();
  }
  TargetReader& Reader() {
    auto* r = Create("Reader").AddComponent<TargetReader>();
    r->target = [this] { return Instance(); };
    return *r;
  }
  PointerDevice& pointer() { return PointerDevice::Of(world()); }
};

// The rows are consecutive frames of one story and cannot be reordered: "held" expects 100 only
// because the row before it pressed. Down and up each last one frame, and Update and LateUpdate of
// that frame must agree.
TEST_P(FullscreenInputTargetTest, PressHoldReleaseFrameByFrame) {
  MakeTarget();
  TargetReader& reader = Reader();
  Step();
  struct Row {
    const char* what;
    std::function<void(PointerDevice&)> feed;
    const char* want;  // held, down, up
  };
  const Row rows[] = {
      {"idle", [](PointerDevice&) {}, "000"},
      {"press", [](PointerDevice& p) { p.Press({100, 600}); }, "110"},
      {"held", [](PointerDevice& p) { p.MoveTo({900, 100}); }, "100"},
      {"release", [](PointerDevice& p) { p.Release(); }, "001"},
      {"after", [](PointerDevice&) {}, "000"},
      {"tap between two frames", [](PointerDevice& p) {
         // Both happen before the next Step, so the frame sees only the final state: not held, no
         // down, but an up. Code that waits for down misses such a tap.
         p.Press({640, 360});
         p.Release({640, 360});
       }, "001"},
      {"after the tap", [](PointerDevice&) {}, "000"},
  };
  for (const Row& row : rows) {
    row.feed(pointer());
    Step();
    EXPECT_EQ(reader.update, row.want) << row.what << " (Update)";
    EXPECT_EQ(reader.late, row.want) << row.what << " (LateUpdate)";
  }
}

TEST_P(FullscreenInputTargetTest, ASecondTargetRemovesItselfAndANewOneTakesOverWhenTheFirstIsGone) {
  GameObject& first = MakeTarget("First");
  GameObject& second = MakeTarget("Second");
  // A Ref turns false once its object is destroyed, while the plain reference would dangle after
  // the Step below.
  engine::Ref<GameObject> secondRef(&second);
  FullscreenTouchState* firstTarget = first.GetComponent<FullscreenTouchState>();
  EXPECT_EQ(Instance(), firstTarget);
  Step();
  EXPECT_FALSE(secondRef) << "the second target's object is destroyed";
  EXPECT_EQ(Instance(), firstTarget);

  // The survivor still works: the destroyed one registered nothing that could take the press.
  TargetReader& reader = Reader();
  pointer().Press({10, 10});
  Step();
  EXPECT_EQ(reader.update, "110");
  pointer().Release();
  Step();

  engine::Object::Destroy(&first);
  Step();  // removed at the end of this frame
  EXPECT_EQ(Instance(), nullptr);
  // The reader's last Update ran before the first target was removed at the end of the frame, so
  // it takes another frame to read "none".
  Step();
  EXPECT_EQ(reader.update, "none");
  GameObject& third = MakeTarget("Third");
  // No Step is needed: a new target becomes the instance as soon as it is added, provided the
  // place is free.
  EXPECT_EQ(Instance(), third.GetComponent<FullscreenTouchState>());
}

// The release comes while the target is inactive and cannot hear it. If the held state were kept,
// the target would come back pressed with no release left to end it.
TEST_P(FullscreenInputTargetTest, SwitchedOffWhileHeldItDoesNotStayHeld) {
  GameObject& target = MakeTarget();
  TargetReader& reader = Reader();
  pointer().Press({100, 100});
  Step();
  EXPECT_EQ(reader.update, "110");
  target.SetActive(false);
  pointer().Release();
  Step();
  target.SetActive(true);
  Step();
  EXPECT_EQ(reader.update, "000");
}

// Runs each TEST_P once per toolkit. The names returned here become part of the test names, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothToolkits, FullscreenInputTargetTest, ::testing::Values(Kind::Canvas, Kind::Widget),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return info.param == Kind::Canvas ? std::string("Canvas") : std::string("Widget");
                         });

class FullscreenInputTargetSetUpTest : public engine::testing::WorldTest {};

// The object starts with no group and no trigger. Adding the target supplies both, and the alpha
// of 0 keeps the touch area from being drawn.
TEST_F(FullscreenInputTargetSetUpTest, CanvasTargetIsTransparentAndRegistersWithItsTrigger) {
  GameObject& g = Create("Target");
  auto* target = g.AddComponent<FullscreenInputTarget>();
  auto* group = g.GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "added when missing";
  EXPECT_EQ(group->alpha(), 0.0f);
  ASSERT_TRUE(target->trigger);
  EXPECT_EQ(target->trigger.get(), g.GetComponent<engine::EventTrigger>());
  EXPECT_EQ(target->trigger->entries().size(), 2u);
}

// Listeners added beforehand are thrown out and not merely joined, so nothing else should rely on
// this trigger's two lists. The stale counter stays at 0, and the press list ends up with the
// target's single entry.
TEST_F(FullscreenInputTargetSetUpTest, WidgetTargetReplacesTheTriggersPressAndReleaseLists) {
  GameObject& g = Create("Target");
  auto* trigger = g.AddComponent<engine::UIEventTrigger>();
  int stale = 0;
  trigger->onPress.Add([&stale] { ++stale; });
  trigger->onRelease.Add([&stale] { ++stale; });
  auto* target = g.AddComponent<NGUIFullscreenInputTarget>();
  trigger->OnPress(true);
  // Read without a Step: the state changes inside the trigger's call and is visible in the same
  // frame.
  EXPECT_TRUE(target->GetMouseButtonDown(0));
  trigger->OnPress(false);
  EXPECT_TRUE(target->GetMouseButtonUp(0));
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(trigger->onPress.Count(), 1u);
}

}  // namespace

}  // namespace frostpick
