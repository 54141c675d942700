// Canvas elements stay at their anchors when the screen or the canvas scale changes, without fighting
// tweens, and a tree that was never laid out is read as designed for the canvas's reference size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

struct PixelRect {
  Vector2 min, max;  // screen pixels, bottom-left origin
};

// What the player sees of an element: its rectangle carried to the screen as the renderer does it.
PixelRect OnScreen(const RectTransform& rt) {
  const Canvas* root = rt.GetComponentInParent<Canvas>()->rootCanvas();
  const Matrix4x4 toScreen = root->canvasToScreen() * glm::inverse(root->transform().localToWorldMatrix()) *
                             rt.transform().localToWorldMatrix();
  const Vector4 a = toScreen * Vector4(rt.rectMin(), 0, 1), b = toScreen * Vector4(rt.rectMax(), 0, 1);
  return {glm::min(Vector2(a), Vector2(b)), glm::max(Vector2(a), Vector2(b))};
}

void ExpectNear(Vector2 got, Vector2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

class RectLayoutTest : public testing::WorldTest {
 protected:
  void SetUp() override { Screen::SetSize(1280, 720); }

  GameObject& MakeCanvas() {
    GameObject& root = Create("Canvas");
    canvas = root.AddComponent<Canvas>();
    scaler = root.AddComponent<CanvasScaler>();
    return root;
  }
  RectTransform& Element(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 sizeDelta, Vector2 anchored) {
    auto* rt = Create(name, &parent).AddComponent<Image>()->GetComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = sizeDelta;
    rt->SetAnchoredPosition(anchored);
    return *rt;
  }
  void Resize(int w, int h) {
    Screen::SetSize(w, h);
    Step();
  }

  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
};

TEST_F(RectLayoutTest, ElementsKeepTheirPlaceAgainstTheirAnchorsAtEveryScreenSize) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    // The on-screen rectangle for a screen of w × h pixels (the canvas scale is 1 here).
    PixelRect (*want)(float w, float h);
  };
  const Case cases[] = {
      {"top-left panel", {0, 1}, {0, 1}, {0, 1}, {250, 60}, {20, -20},
       [](float, float h) { return PixelRect{{20, h - 80}, {270, h - 20}}; }},
      {"bottom-right button, centred pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 40}, {-80, 50},
       [](float w, float) { return PixelRect{{w - 130, 30}, {w - 30, 70}}; }},
      {"centred badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 100},
       [](float w, float h) { return PixelRect{{w / 2 - 20, h / 2 + 80}, {w / 2 + 20, h / 2 + 120}}; }},
      {"full-screen target", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       [](float w, float h) { return PixelRect{{0, 0}, {w, h}}; }},
      {"bar along the top, 10 in from the sides", {0, 1}, {1, 1}, {0.5f, 1}, {-20, 50}, {0, -10},
       [](float w, float h) { return PixelRect{{10, h - 60}, {w - 10, h - 10}}; }},
  };
  GameObject& root = MakeCanvas();
  std::vector<RectTransform*> elements;
  for (const Case& c : cases)
    elements.push_back(&Element(c.what, root.transform(), c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored));
  // Nested: a corner of a centred-pivot parent that itself stretches, so the child must move with it.
  RectTransform& frame = Element("frame", root.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0});
  RectTransform& corner = Element("corner", frame.transform(), {1, 0}, {1, 0}, {1, 0}, {30, 30}, {-5, 5});
  Step();

  // Wider, taller, minimised (an empty screen) and back, twice over to catch any drift.
  const Vector2 sizes[] = {{1920, 1080}, {1000, 1400}, {0, 0}, {1280, 720}, {2560, 600}, {1280, 720}};
  for (Vector2 s : sizes) {
    Resize(static_cast<int>(s.x), static_cast<int>(s.y));
    if (s.x == 0) continue;
    const std::string at = " at " + std::to_string(int(s.x)) + "x" + std::to_string(int(s.y));
    for (size_t i = 0; i < std::size(cases); ++i) {
      const PixelRect got = OnScreen(*elements[i]), want = cases[i].want(s.x, s.y);
      ExpectNear(got.min, want.min, cases[i].what + at);
      ExpectNear(got.max, want.max, cases[i].what + at);
      ExpectNear(elements[i]->anchoredPosition(), cases[i].anchored, cases[i].what + at);
    }
    ExpectNear(OnScreen(corner).max, {s.x - 55, 85}, "corner of a stretched frame" + at);
  }
}

TEST_F(RectLayoutTest, AChangeOfTheCanvasScaleKeepsCornersAtTheirCorners) {
  GameObject& root = MakeCanvas();
  RectTransform& panel = Element("panel", root.transform(), {0, 1}, {0, 1}, {0, 1}, {250, 60}, {20, -20});
  Step();
  scaler->scaleFactor = 2;  // canvas 640 × 360 units on the same screen
  Step();
  ExpectNear(OnScreen(panel).min, {40, 720 - 160}, "twice as big, twice as far in");

  // Changed during the frame: in place before it is drawn, not only from the next frame on.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  bool seenAtRender = false;
  world().AddHook(FramePhase::Render, [&] {
    ExpectNear(OnScreen(panel).min, {20, 720 - 80}, "at render time");
    seenAtRender = true;
  });
  Step();
  EXPECT_TRUE(seenAtRender);
}

// A scale so small that the canvas is too big for a float gives no layout to follow; the elements
// must come through it unharmed when the scale is sensible again.
TEST_F(RectLayoutTest, ACanvasTooBigForAFloatLeavesPositionsUnharmed) {
  GameObject& root = MakeCanvas();
  RectTransform& panel = Element("panel", root.transform(), {1, 1}, {1, 1}, {1, 1}, {250, 60}, {-20, -20});
  RectTransform& stretched = Element("frame", root.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0});
  RectTransform& inner = Element("inner", stretched.transform(), {0, 1}, {0, 1}, {0, 1}, {10, 10}, {5, -5});
  Step();
  scaler->scaleFactor = 1e-40f;  // a subnormal: 1280 / 1e-40 is past the largest float
  Step();
  scaler->scaleFactor = 1;
  Step();
  ExpectNear(OnScreen(panel).max, {1260, 700}, "top-right panel");
  ExpectNear(OnScreen(inner).min, {55, 720 - 65}, "inside a stretched frame");
}

TEST_F(RectLayoutTest, ATreeNeverLaidOutIsReadAsDesignedForTheReferenceResolution) {
  // As a scene file gives it: local positions of a 1280 × 720 design, loaded on a wider screen.
  Screen::SetSize(1920, 720);
  GameObject& root = Create("Canvas");
  root.SetActive(false);
  auto* s = root.AddComponent<CanvasScaler>();
  s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s->referenceResolution = {1280, 720};
  s->matchWidthOrHeight = 0.5f;
  root.AddComponent<Canvas>();
  GameObject& panel = Create("Ice", &root.transform());
  auto* rt = panel.AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->sizeDelta = {250, 60};
  panel.transform().SetLocalPosition({-620, 340, 0});
  root.SetActive(true);
  ExpectNear(rt->anchoredPosition(), {20, -20}, "measured in the design it was made for");
  Step();

  const float scale = root.GetComponent<Canvas>()->scaleFactor();
  EXPECT_NEAR(scale, std::sqrt(1.5f), 1e-5f);
  ExpectNear(rt->anchoredPosition(), {20, -20}, "offset kept");
  ExpectNear(OnScreen(*rt).min, {20 * scale, 720 - 80 * scale}, "top-left on the wider screen");
}

TEST_F(RectLayoutTest, TweensAndShakesAreNotFoughtAndTheirResultIsKept) {
  GameObject& root = MakeCanvas();
  RectTransform& moved = Element("moved", root.transform(), {0, 1}, {0, 1}, {0, 1}, {100, 40}, {20, -20});
  RectTransform& shaken = Element("shaken", root.transform(), {1, 1}, {1, 1}, {1, 1}, {100, 40}, {-20, -20});
  Step();

  // A slide in from the left: every frame the element is where the tween puts it, never back at rest.
  const Vector3 start = moved.transform().localPosition();
  Tween::MoveLocal(moved.transform(), start + Vector3(100, 0, 0), 0.5f);
  float lastX = start.x;
  for (int i = 0; i < 40; ++i) {
    Step();
    EXPECT_GE(moved.transform().localPosition().x, lastX) << "frame " << i;
    lastX = moved.transform().localPosition().x;
  }
  ExpectNear(moved.anchoredPosition(), {120, -20}, "ended where the tween took it");

  // A shake spanning a resize ends at the shaken element's anchored place on the new screen.
  Tween::ShakePosition(shaken.transform(), 0.3f, 8.0f);
  Step(5);
  Resize(1600, 900);
  Step(30);
  ExpectNear(shaken.anchoredPosition(), {-20, -20}, "shake over, offset kept");
  ExpectNear(OnScreen(shaken).max, {1580, 880}, "top-right corner of the new screen");
  ExpectNear(OnScreen(moved).min, {120, 900 - 60}, "the tweened offset is the one kept");
}

TEST_F(RectLayoutTest, AHiddenMenuIsInPlaceWhenItShows) {
  GameObject& root = MakeCanvas();
  RectTransform& menu = Element("menu", root.transform(), {1, 0}, {1, 0}, {1, 0}, {200, 300}, {-10, 10});
  menu.gameObject().SetActive(false);
  Step();
  Resize(800, 1200);
  menu.gameObject().SetActive(true);
  Step();
  ExpectNear(OnScreen(menu).max, {790, 310}, "bottom-right of the resized screen");
}

// The layout keeps the canvas's tree between passes: it must notice when that tree changes shape.
TEST_F(RectLayoutTest, ElementsThatJoinMoveOrLeaveBetweenPassesFollowTheNextChange) {
  GameObject& root = MakeCanvas();
  RectTransform& column = Element("column", root.transform(), {0, 0}, {0, 1}, {0, 0.5f}, {200, 0}, {0, 0});
  RectTransform& badge = Element("badge", root.transform(), {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10});
  RectTransform& leaver = Element("leaver", column.transform(), {1, 1}, {1, 1}, {1, 1}, {20, 20}, {0, 0});
  Step();
  // After that pass one element joins, one moves under another parent and one goes.
  RectTransform& joiner = Element("joiner", column.transform(), {1, 0}, {1, 0}, {1, 0}, {50, 50}, {-5, 5});
  badge.transform().SetParent(&column.transform(), false);
  badge.SetAnchoredPosition({-10, -10});
  Object::DestroyImmediate(&leaver.gameObject());
  Step();
  Resize(800, 1200);
  ExpectNear(OnScreen(badge).max, {190, 1190}, "the moved badge at its new parent's top-right");
  ExpectNear(OnScreen(joiner).min, {145, 5}, "the joiner at its parent's bottom-right");
  // Game code widens the column by writing its field: what hangs at its right edge follows.
  column.sizeDelta = {300, 0};
  Step();
  ExpectNear(OnScreen(badge).max, {290, 1190}, "the badge follows the widened column");
  ExpectNear(OnScreen(joiner).min, {245, 5}, "so does the joiner");
}

}  // namespace
}  // namespace engine
