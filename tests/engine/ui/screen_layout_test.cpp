// The layout rule's arithmetic: the scale by the shorter side, the safe area, text fitting with a floor,
// and widget trees laid out in reference units, drawn and touched where they are scaled to.
#include "engine/ui/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text_fit.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_pointer_router.h"
#include "engine/ui/ui_widget.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Every character 10 units wide at size 20, lines 20 apart: easy sums.
class EvenFace final : public text_fit::Metrics {
 public:
  float LineWidth(std::string_view line, float fontSize) const override {
    return static_cast<float>(line.size()) * fontSize * 0.5f;
  }
  float LineAdvance(float fontSize) const override { return fontSize; }
};

class ScreenLayoutTest : public testing::WorldTest {
 protected:
  ScreenLayoutTest() { text_fit::SetMetrics(&face_); }
  ~ScreenLayoutTest() override {
    text_fit::SetMetrics(nullptr);
    text_fit::SetUserScale(1);
  }
  EvenFace face_;
};

TEST_F(ScreenLayoutTest, ScaleFollowsTheShorterSideOfAnyShape) {
  struct Case {
    int w, h;
    float ppu;
  };
  for (const Case c : {Case{390, 844, 390.0f / 720}, Case{844, 390, 390.0f / 720}, Case{1280, 720, 1},
                       Case{2400, 1080, 1.5f}, Case{720, 720, 1}, Case{0, 900, 1}}) {
    Screen::SetSize(c.w, c.h);
    EXPECT_FLOAT_EQ(screen_layout::PixelsPerUnit(), c.ppu) << c.w << "x" << c.h;
    if (c.w > 0) {
      EXPECT_FLOAT_EQ(std::min(screen_layout::ScreenUnits().x, screen_layout::ScreenUnits().y), 720);
    }
  }
  // A canvas that scales by the shorter side agrees with the rule whatever its reference's long side.
  CanvasScaler scaler;
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::ShorterSide;
  scaler.referenceResolution = {1280, 720};
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(390, 844, 96), 390.0f / 720);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(2400, 1080, 96), 1.5f);
}

TEST_F(ScreenLayoutTest, SafeAreaKeepsClearOfTheDevicesInsetsAndAMargin) {
  Screen::SetSize(390, 844);  // 720 × 1558.15 units
  const float ppu = 390.0f / 720;
  screen_layout::Rect r = screen_layout::SafeArea();
  EXPECT_FLOAT_EQ(r.lo.x, screen_layout::kEdgeMargin);
  EXPECT_FLOAT_EQ(r.hi.y, 844 / ppu - screen_layout::kEdgeMargin);

  Screen::SetSafeAreaInsets({.left = 0, .bottom = 34, .right = 0, .top = 47});  // a notch and a home bar
  r = screen_layout::SafeArea();
  EXPECT_NEAR(r.lo.y, 34 / ppu, 1e-3f);
  EXPECT_NEAR(r.hi.y, (844 - 47) / ppu, 1e-2f);
  EXPECT_FLOAT_EQ(r.lo.x, screen_layout::kEdgeMargin) << "an inset under the margin keeps the margin";

  // Insets that would leave nothing, or make no sense, are not believed.
  Screen::SetSafeAreaInsets({.left = 300, .bottom = 0, .right = 300, .top = -5});
  r = screen_layout::SafeArea();
  EXPECT_FLOAT_EQ(r.lo.x, screen_layout::kEdgeMargin);
  EXPECT_FLOAT_EQ(r.hi.y, 844 / ppu - screen_layout::kEdgeMargin);
}

TEST_F(ScreenLayoutTest, TextShrinksToItsBoxButNotUnderItsFloor) {
  struct Case {
    const char* text;
    float size, boxW, boxH, floor, expected;
  };
  const Case cases[] = {
      {"FROSTPICK", 40, 400, 60, 22, 40},   // 180 wide: fits as it is
      {"FROSTPICK", 96, 300, 120, 22, 66.666f},  // 432 wide in 300: shrinks by the width
      {"A\nB\nC", 40, 400, 90, 22, 30},     // three lines of 40 in 90: shrinks by the height
      {"FROSTPICK", 96, 90, 120, 30, 30},   // would need 20: held at its floor (and clipped)
      {"FROSTPICK", 96, 0, 0, 22, 96},      // no box: nothing to fit to
      {"", 96, 10, 10, 22, 96},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(text_fit::Fit(c.text, c.size, {c.boxW, c.boxH}, c.floor), c.expected, 1e-3f) << c.text << " " << c.size;
  EXPECT_FLOAT_EQ(text_fit::FloorOf(40, 0), text_fit::kDefaultFloor);
  EXPECT_FLOAT_EQ(text_fit::FloorOf(16, 0), 16) << "a floor never lies over the size asked for";

  // The player's text size grows what fits, and still fits what does not.
  text_fit::SetUserScale(1.5f);
  EXPECT_FLOAT_EQ(text_fit::Fit("GOLD", 20, {400, 60}, 22), 30);
  EXPECT_NEAR(text_fit::Fit("FROSTPICK", 40, {200, 60}, 22), 60 * 200.0f / 270, 1e-3f);  // 270 wide at 60
}

TEST_F(ScreenLayoutTest, AKeptFitFollowsTheTextTheSettingAndTheBox) {
  Screen::SetSize(1280, 720);
  GameObject& o = Create("Label");
  auto* label = o.AddComponent<UILabel>();
  label->SetSize(200, 40);
  label->fontSize = 40;
  label->SetText("GOLD");  // 80 wide
  EXPECT_FLOAT_EQ(label->DrawnFontSize(), 40);
  label->SetText("GOLD EARNED");  // 220 wide at 40
  EXPECT_NEAR(label->DrawnFontSize(), 40 * 200.0f / 220, 1e-3f);
  label->SetWidth(440);
  EXPECT_FLOAT_EQ(label->DrawnFontSize(), 40);
  text_fit::SetUserScale(1.25f);
  EXPECT_FLOAT_EQ(label->DrawnFontSize(), 40) << "50 is too tall for its 40-unit box";
  label->SetHeight(80);
  EXPECT_FLOAT_EQ(label->DrawnFontSize(), 50);
}

TEST_F(ScreenLayoutTest, AWidgetTreeInReferenceUnitsIsTouchedWhereItIsDrawn) {
  Screen::SetSize(390, 844);
  UIPointerRouter::Of(world());
  GameObject& menu = Create("Menu");
  menu.AddComponent<UIPanel>()->referenceUnits = true;
  GameObject& button = Create("Button", &menu.transform());
  button.transform().SetPosition({0, -400, 0});  // reference units below the centre
  auto* widget = button.AddComponent<UIWidget>();
  button.AddComponent<UIButton>();
  widget->SetSize(300, 80);
  const float ppu = 390.0f / 720;
  const Vector4 centre = widget->ScreenMatrix() * Vector4(0, 0, 0, 1);
  EXPECT_NEAR(centre.x, 195, 1e-3f);
  EXPECT_NEAR(centre.y, 422 - 400 * ppu, 1e-3f);
  const Vector4 corner = widget->ScreenMatrix() * Vector4(150, 40, 0, 1);
  EXPECT_NEAR(corner.x - centre.x, 150 * ppu, 1e-3f);

  const UIPointerRouter::Hit hit = UIPointerRouter::Of(world()).Raycast({195 + 140 * ppu, 422 - 400 * ppu});
  EXPECT_EQ(hit.object, &button) << "inside the scaled button";
  EXPECT_NE(UIPointerRouter::Of(world()).Raycast({195 + 160 * ppu, 422 - 400 * ppu}).object, &button) << "outside it, though inside its unscaled size";
}

}  // namespace
}  // namespace engine
