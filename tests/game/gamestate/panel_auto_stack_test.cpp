/*
 * Checks how PanelAutoStack hands out depth numbers over a tree of interface objects. Each test
 * builds a small tree, lets the component number it at start or by a direct Restack(), and reads
 * the depths back through DepthOf. Numbers run parent before child and sibling after sibling,
 * starting from the root's own depth or, when it has none, from a set value. The last test covers
 * the component's JSON form.
 */
#include "game/gamestate/panel_auto_stack.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/data/record.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::GameObject;
using engine::UILabel;
using engine::UIPanel;
using engine::UIWidget;
using GUI::PanelAutoStack;

class PanelAutoStackTest : public engine::testing::WorldTest {
 protected:
  GameObject& Child(GameObject& parent, const char* name) { return Create(name, &parent.transform()); }
  // Prefers the panel, as the stack itself does for its root. The object must carry a panel or a
  // widget, since the widget is dereferenced without a check.
  static int DepthOf(const GameObject& g) {
    if (const auto* p = g.GetComponent<UIPanel>()) return p->depth();
    return g.GetComponent<UIWidget>()->depth();
  }
};

// root (no panel, no widget)
//   a: widget          b: nothing          c: panel + label (inactive)
//     a1: panel          b1: widget          c1: widget
TEST_F(PanelAutoStackTest, NumbersPanelsAndWidgetsInPreOrderFromTheStartValue) {
  GameObject& root = Create("root");
  GameObject& a = Child(root, "a");
  // An odd depth set beforehand, to show that old numbers are overwritten and not used as a base.
  a.AddComponent<UILabel>()->SetDepth(99);
  GameObject& a1 = Child(a, "a1");
  a1.AddComponent<UIPanel>();
  // Carries neither panel nor widget and so uses up no number: a1 gets 12 and b1 gets 14, with no
  // gap for b.
  GameObject& b = Child(root, "b");
  GameObject& b1 = Child(b, "b1");
  b1.AddComponent<UIWidget>();
  GameObject& c = Child(root, "c");
  c.AddComponent<UIPanel>();
  c.AddComponent<UILabel>();
  // Inactive objects and what lies below them are numbered too, so they are in the right order
  // when shown later.
  c.SetActive(false);
  GameObject& c1 = Child(c, "c1");
  c1.AddComponent<UIWidget>();

  auto* stack = root.AddComponent<PanelAutoStack>();
  // Both values must be set before the step, because the numbering happens at start.
  stack->startFromWhenNoWidget = 10;
  stack->increment = 2;
  Step();  // restacks on start

  EXPECT_EQ(DepthOf(a), 10);
  EXPECT_EQ(DepthOf(a1), 12);
  EXPECT_EQ(DepthOf(b1), 14);
  // Panel and widget of one object share a number.
  EXPECT_EQ(c.GetComponent<UIPanel>()->depth(), 16);
  EXPECT_EQ(c.GetComponent<UIWidget>()->depth(), 16);
  EXPECT_EQ(DepthOf(c1), 18);
}

// A root with a depth of its own keeps it, and startFromWhenNoWidget is not used. With both parts
// the panel's 5 replaces the widget's 7, and the child gets 5 + 1 = 6; with the widget alone it
// gets 8.
TEST_F(PanelAutoStackTest, TheRootKeepsItsOwnDepthAndTheNextNumberGoesBelowIt) {
  struct Case {
    bool panel;
    bool widget;
    int expectedRoot;
  };
  // The panel's depth wins over the widget's; each root's depth is 5 (panel) or 7 (widget).
  for (const Case k : {Case{true, false, 5}, Case{false, true, 7}, Case{true, true, 5}}) {
    SCOPED_TRACE(testing::Message() << "panel " << k.panel << " widget " << k.widget);
    GameObject& root = Create("root");
    if (k.panel) root.AddComponent<UIPanel>()->SetDepth(5);
    if (k.widget) root.AddComponent<UIWidget>()->SetDepth(7);
    GameObject& child = Child(root, "child");
    child.AddComponent<UIWidget>();
    auto* stack = root.AddComponent<PanelAutoStack>();
    stack->restackOnStart = false;
    Step();
    EXPECT_EQ(DepthOf(child), 0);  // not on start when told so

    stack->Restack();
    if (k.panel) {
      EXPECT_EQ(root.GetComponent<UIPanel>()->depth(), k.expectedRoot);
    }
    if (k.widget) {
      EXPECT_EQ(root.GetComponent<UIWidget>()->depth(), k.expectedRoot);
    }
    EXPECT_EQ(DepthOf(child), k.expectedRoot + 1);
    // Removes the tree at once, so that each case begins without the last one's objects.
    engine::Object::DestroyImmediate(&root);
  }
}

// With a start of 2147483646 and an increment of 1, the children get 2147483646, 2147483647 and
// 2147483647 again. Equal depths at the limit are accepted; wrapping would put the last child
// behind everything else.
TEST_F(PanelAutoStackTest, NumbersStopAtThe32BitLimitInsteadOfWrapping) {
  GameObject& root = Create("root");
  for (const char* name : {"a", "b", "c"}) Child(root, name).AddComponent<UIWidget>();
  auto* stack = root.AddComponent<PanelAutoStack>();
  stack->restackOnStart = false;
  stack->startFromWhenNoWidget = std::numeric_limits<int32_t>::max() - 1;
  stack->Restack();
  // Children are listed in the order in which they were created.
  const auto& kids = root.children();
  EXPECT_EQ(DepthOf(*kids[0]), std::numeric_limits<int32_t>::max() - 1);
  EXPECT_EQ(DepthOf(*kids[1]), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(DepthOf(*kids[2]), std::numeric_limits<int32_t>::max());
}

}  // namespace

namespace {

// The exact text pins the field names, their order and their defaults, which scene files rely on.
// The overwrite then names just two of the three fields.
TEST_F(PanelAutoStackTest, ScenesSetItsFieldsByName) {
  auto* stack = Create("root").AddComponent<PanelAutoStack>();
  EXPECT_EQ(engine::ToJson(*stack), R"({"restackOnStart":true,"startFromWhenNoWidget":0,"increment":1})");
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"startFromWhenNoWidget":10,"increment":2})", *stack));
  EXPECT_EQ(stack->startFromWhenNoWidget, 10);
  EXPECT_EQ(stack->increment, 2);
}

}  // namespace

}  // namespace frostpick
