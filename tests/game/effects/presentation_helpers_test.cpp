/*
 * Checks small scene components by running each one in a test world and reading back what it
 * changed. The frame-rate, canvas-scaler and sprite-alpha tests add a component, step the world
 * where frames matter, and compare the values it wrote elsewhere. The drag test goes further: it
 * turns world points into screen points, feeds them to the pointer, and watches a spring joint
 * pull a physics body. The highlighter test needs no frames, because the hierarchy style is looked
 * up on demand from the component's current fields.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/hierarchy_style.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_sprite.h"
#include "game/effects/canvas_scaler_flipper.h"
#include "game/effects/draggable_physics_2d.h"
#include "game/effects/hierarchy_highlighter.h"
#include "game/effects/ngui_set_sprites_alpha.h"
#include "game/effects/set_target_framerate.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

using engine::CanvasScaler;

class PresentationHelpersTest : public engine::testing::WorldTest {};

TEST_F(PresentationHelpersTest, TargetFramerateIsSetWhenTheComponentIsCreated) {
  engine::GameObject& g = Create("Pace");
  // No Step runs before the check, so the rate has to be applied while the component is being
  // added.
  g.AddComponent<Helpers::SetTargetFramerate>();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(PresentationHelpersTest, FlipperMatchesTheTighterSide) {
  // A match of 1 follows the height and 0 follows the width, decided by comparing width over
  // height of screen and reference.
  struct Row {
    engine::Vector2 reference, screen;
    float match;
  } rows[] = {
      {{1080, 1920}, {1920, 1080}, 1},  // landscape screen, portrait reference: match height
      {{1080, 1920}, {720, 1280}, 0},   // equal ratios: width
      {{1080, 1920}, {600, 1280}, 0},   // the screen is narrower still
      {{1920, 1080}, {1280, 720}, 0},
      {{1920, 1080}, {1280, 1000}, 0},
      {{800, 600}, {1920, 1080}, 1},
  };
  // For example, 800x600 is 1.33 and 1920x1080 is 1.78, so the wider screen gives 1, while
  // 1280x1000 at 1.28 against a 1.78 reference gives 0.
  for (const Row& r : rows) EXPECT_EQ(CanvasScalerFlipper::MatchFor(r.reference, r.screen), r.match) << r.screen.x;

  engine::Screen::SetSize(1920, 1080);
  engine::GameObject& g = Create("Canvas");
  auto* flipper = g.AddComponent<CanvasScalerFlipper>();
  auto* scaler = g.GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr) << "the scaler comes with the flipper";
  // Neither 0 nor 1, so a write by the flipper in the wrong scale mode would show.
  scaler->matchWidthOrHeight = 0.5f;
  Step();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f) << "constant pixel size: nothing changes";
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  // The first frame has already passed, so the two changes that follow are only seen if the
  // flipper keeps working in later frames.
  flipper->adjustEveryFrame = true;
  Step();
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  // 720/1280 and 1080/1920 are both 0.5625, and a tie goes to the width.
  engine::Screen::SetSize(720, 1280);
  Step();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
}

TEST_F(PresentationHelpersTest, SpritesAlphaSkipsInactiveObjects) {
  engine::GameObject& root = Create("Panel");
  auto* own = root.AddComponent<engine::UISprite>();
  engine::GameObject& shown = Create("Shown", &root.transform());
  auto* texture = shown.AddComponent<engine::UITexture>();
  engine::GameObject& hidden = Create("Hidden", &root.transform());
  auto* off = hidden.AddComponent<engine::UISprite>();
  hidden.SetActive(false);
  // The component sits on the root, whose own sprite counts as well as those of its children, and
  // sprites and textures are treated alike.
  root.AddComponent<NGUISetSpritesAlpha>()->target = 0.25f;
  Step();
  EXPECT_FLOAT_EQ(own->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(texture->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(off->alpha(), 1.0f);
}

TEST_F(PresentationHelpersTest, DraggingBeforeAPressMovesNothingThenThePressedBodyFollowsThePointer) {
  engine::Screen::SetSize(1280, 720);
  engine::GameObject& cam = Create("Camera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>();
  engine::GameObject& ball = Create("Ball");
  // The position is set before the drag component is added, because the spring's anchor is taken
  // from it at that moment.
  ball.transform().SetPosition({1, 2, 0});
  // Without gravity the spring alone decides where the ball ends up.
  ball.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  ball.AddComponent<engine::CircleCollider2D>();
  auto* drag = ball.AddComponent<Helpers::DraggablePhysics2D>();
  ASSERT_TRUE(drag->spring) << "the spring comes with it and is taken at creation";
  EXPECT_EQ(drag->spring->connectedAnchor(), engine::Vector2(1, 2));
  Step();
  // Lets the test speak in world units. The main camera is looked up at each call, so one must
  // exist before the first use.
  auto screen = [](engine::Vector3 w) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
    return engine::Vector2(s.x, s.y);
  };
  // Called directly, with no press before it, so the anchor must stay at the ball's starting
  // point.
  drag->OnDrag({screen({4, 4, 0}), {}, nullptr, nullptr});
  EXPECT_EQ(drag->spring->connectedAnchor(), engine::Vector2(1, 2)) << "the spring is still off";

  auto& pointer = engine::PointerDevice::Of(world());
  pointer.Press(screen({1, 2, 0}));
  Step();
  EXPECT_TRUE(drag->spring->enabled());
  pointer.MoveTo(screen({3, -1, 0}));
  Step();
  // The point goes from world to screen and back in floats, hence a small tolerance instead of
  // equality.
  EXPECT_NEAR(drag->spring->connectedAnchor().x, 3, 1e-3f);
  EXPECT_NEAR(drag->spring->connectedAnchor().y, -1, 1e-3f);
  // The anchor jumps at once but the body has to travel, so it gets 120 steps and a looser
  // tolerance.
  Step(120);
  EXPECT_NEAR(ball.transform().position().x, 3, 0.2f) << "pulled there by the spring";
  pointer.Release(screen({3, -1, 0}));
  Step();
  EXPECT_FALSE(drag->spring->enabled());
}

TEST_F(PresentationHelpersTest, HighlighterColoursItsObjectAndChildrenInTheHierarchyList) {
  using Helpers::HierarchyHighlighter;
  // The extra parentheses keep the commas inside the braces from being read as macro argument
  // separators.
  EXPECT_EQ(HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR, (engine::Color{0.76f, 0.76f, 0.76f, 1}));
  EXPECT_EQ(HierarchyHighlighter((engine::Color{1, 0, 0, 1})).Text_Color, HierarchyHighlighter::DEFAULT_TEXT_COLOR);
  const HierarchyHighlighter three({0, 1, 0, 1}, {1, 1, 1, 1}, engine::HierarchyFontStyle::Bold);
  EXPECT_EQ(three.Background_Color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(three.TextStyle, engine::HierarchyFontStyle::Bold);
  EXPECT_EQ(three.Background_Color_Inactive, HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR_INACTIVE);

  engine::GameObject& root = Create("Root");
  auto* h = root.AddComponent<HierarchyHighlighter>();
  engine::GameObject& child = Create("Child", &root.transform());
  engine::GameObject& other = Create("Other");
  engine::HierarchyStyle style;
  ASSERT_TRUE(engine::FindHierarchyStyle(child, style));
  // The child carries no highlighter, so this style can only come from the one on its parent.
  EXPECT_EQ(style.background, HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR);
  EXPECT_FALSE(engine::FindHierarchyStyle(other, style));
  h->Custom_Inactive_Colors = true;
  child.SetActive(false);
  ASSERT_TRUE(engine::FindHierarchyStyle(child, style));
  EXPECT_EQ(style.background, HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR_INACTIVE);
  // Turning this off drops the child but leaves the object that holds the component highlighted.
  h->HighlightChildren = false;
  EXPECT_FALSE(engine::FindHierarchyStyle(child, style));
  EXPECT_TRUE(engine::FindHierarchyStyle(root, style));
}

}  // namespace
}  // namespace frostpick
