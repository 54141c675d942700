/*
 * Checks the values that canvases, groups, scalers, rect transforms and panels derive from their
 * settings. The tests build small hierarchies, change a property and read the result at once,
 * without stepping a frame, so the derived values must be current as soon as a setting changes.
 * Settings pile up within a test: an expectation depends on the lines before it, and moving one
 * can change what the later ones see.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class CanvasTest : public testing::WorldTest {};

TEST_F(CanvasTest, GroupsMultiplyAlphaAndCombineFlagsDownTheHierarchy) {
  GameObject& root = Create("Canvas");
  root.AddComponent<Canvas>();
  auto* outer = root.AddComponent<CanvasGroup>();
  GameObject& panel = Create("Panel", &root.transform());
  auto* inner = panel.AddComponent<CanvasGroup>();
  auto* image = Create("Image", &panel.transform()).AddComponent<Image>();
  image->color.a = 0.5f;

  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.4f);
  // The image's own colour alpha is a factor beside the two groups: 0.5 * 0.5 * 0.4 = 0.1. Once
  // the inner group ignores its parents, the outer 0.5 drops out and 0.2 is left.
  EXPECT_FLOAT_EQ(image->finalAlpha(), 0.5f * 0.5f * 0.4f);
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(image->finalAlpha(), 0.5f * 0.4f);
  inner->ignoreParentGroups = false;
  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(image->finalAlpha(), 0.5f * 0.5f) << "a disabled group counts for nothing";
  inner->SetEnabled(true);
  outer->SetAlpha(3);
  EXPECT_FLOAT_EQ(outer->alpha(), 1.0f) << "alpha is set clamped";

  const GameObject& leaf = image->gameObject();
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsFor(leaf));
  outer->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsFor(leaf));
  inner->ignoreParentGroups = true;
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsFor(leaf)) << "ignoring parents ignores their flags too";
  // The inner group still ignores its parents here, so the false below comes from its own flag and
  // not from the outer group.
  inner->interactable = false;
  EXPECT_FALSE(CanvasGroup::InteractableFor(leaf));
}

TEST_F(CanvasTest, ScalerFactorsByMode) {
  struct Case {
    const char* what;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 reference;
    Vector2 screen;
    float want;
  };
  using M = CanvasScaler::ScaleMode;
  using S = CanvasScaler::ScreenMatchMode;
  // For a 2000 × 500 screen and a 1000 × 1000 reference the ratios are 2 and 0.5. Their geometric
  // mean is 1, where a plain average would give 1.25; expand takes 0.5 and shrink 2. A reference
  // with just one side at 0 is enough for the fallback.
  const Case cases[] = {
      {"constant pixel size", M::ConstantPixelSize, S::MatchWidthOrHeight, 0, {800, 600}, {1920, 1080}, 1},
      {"match width", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {1080, 1920}, {1920, 1080}, 1920.0f / 1080},
      {"match height", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, {1080, 1920}, {1920, 1080}, 1080.0f / 1920},
      {"half way is the geometric mean", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, {1000, 1000},
       {2000, 500}, 1},
      {"expand takes the smaller ratio", M::ScaleWithScreenSize, S::Expand, 0, {1000, 1000}, {2000, 500}, 0.5f},
      {"shrink takes the larger ratio", M::ScaleWithScreenSize, S::Shrink, 0, {1000, 1000}, {2000, 500}, 2},
      {"an empty reference falls back to 1", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {0, 600},
       {1920, 1080}, 1},
      {"an empty screen falls back to 1", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {800, 600}, {0, 0}, 1},
  };
  CanvasScaler* scaler = Create().AddComponent<CanvasScaler>();
  for (const Case& c : cases) {
    // The cases share one scaler, so each writes all four settings and nothing carries over from
    // the case before.
    scaler->uiScaleMode = c.mode;
    scaler->screenMatchMode = c.match;
    scaler->matchWidthOrHeight = c.matchWidthOrHeight;
    scaler->referenceResolution = c.reference;
    EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen.x, c.screen.y, 96), c.want, 1e-4f) << c.what;
  }
  scaler->uiScaleMode = M::ConstantPhysicalSize;
  // The scaler still holds the last case's 800 × 600 reference and a match of 0, which would give
  // 100 / 800 = 0.125 when scaling with the screen size. This mode ignores them and answers 2.
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(100, 100, 192), 2.0f);
}

TEST_F(CanvasTest, RectTransformsStretchWithTheScaledScreen) {
  Screen::SetSize(1600, 900);
  GameObject& root = Create("Canvas");
  auto* canvas = root.AddComponent<Canvas>();
  auto* scaler = root.AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {800, 450};
  // Both ratios, 1600 / 800 and 900 / 450, are 2, so the result does not depend on the match
  // setting.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_EQ(root.GetComponent<RectTransform>()->size(), Vector2(800, 450));

  auto* image = Create("Bar", &root.transform()).AddComponent<Image>();
  auto* rt = image->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr) << "a graphic brings its RectTransform";
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};  // a bar along the top edge
  rt->pivot = {0.5f, 1};
  // Along x the anchors lie 800 units apart and the delta adds -20, giving 780. Along y they
  // coincide, so 50 is the height itself.
  rt->sizeDelta = {-20, 50};
  rt->SetAnchoredPosition({0, -10});
  EXPECT_EQ(rt->size(), Vector2(780, 50));
  EXPECT_EQ(image->transform().localPosition(), Vector3(0, 225 - 10, 0)) << "10 units below the top edge";
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -10));
  // The anchor point is at (0, 225) from the canvas centre, so a local position of (5, 200) reads
  // back as (5, -25).
  image->transform().SetLocalPosition({5, 200, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(5, -25)) << "the transform is the truth for the position";
}

TEST_F(CanvasTest, WidgetAndLabelAlphaFollowTheirPanels) {
  GameObject& outer = Create("Outer");
  auto* outerPanel = outer.AddComponent<UIPanel>();
  GameObject& inner = Create("Inner", &outer.transform());
  auto* innerPanel = inner.AddComponent<UIPanel>();
  auto* label = Create("Label", &inner.transform()).AddComponent<UILabel>();
  label->SetText("MARKET\nOPEN");
  label->SetAlpha(0.5f);
  outerPanel->SetAlpha(0.5f);
  innerPanel->SetAlpha(0.5f);
  EXPECT_EQ(label->panel(), innerPanel);
  // The label's own 0.5 and one from each nested panel multiply to 0.125, although panel() names
  // the nearest one alone.
  EXPECT_FLOAT_EQ(label->finalAlpha(), 0.125f);
  EXPECT_EQ(label->text(), "MARKET\nOPEN");
  label->SetWidth(-5);
  EXPECT_EQ(label->width(), 0);
}

}  // namespace
}  // namespace engine
