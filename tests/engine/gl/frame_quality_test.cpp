/*
 * Pins the quality ladder from two sides: a table fixes the scale and shadow setting for chosen
 * steps and pixel ratios, then LastStep is checked against Step itself, so the two cannot drift
 * apart.
 */
#include "engine/gl/frame_quality.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

TEST(FrameQuality, ShadowsGoFirstThenTheSceneShrinksToOnePixelPerCssPixel) {
  struct Case {
    int step;
    float ratio;
    float scale;
    bool soft;
  };
  // From step 2 on, each step multiplies the scale by 0.75, with a floor of 1/ratio: at ratio 1.5,
  // step 3 would give 0.5625 but stops at 2/3. A negative step counts as step 0.
  const Case cases[] = {
      {0, 3.0f, 1.0f, true},        {1, 3.0f, 1.0f, false},        {2, 3.0f, 0.75f, false},
      {3, 3.0f, 0.5625f, false},    {5, 3.0f, 1.0f / 3.0f, false}, {40, 3.0f, 1.0f / 3.0f, false},
      {2, 1.5f, 0.75f, false},      {3, 1.5f, 2.0f / 3.0f, false}, {4, 1.0f, 1.0f, false},
      {-1, 2.0f, 1.0f, true},       {3, 0.5f, 1.0f, false},  // below one pixel per CSS pixel: never scaled
  };
  for (const Case& c : cases) {
    const FrameQuality q = FrameQuality::Step(c.step, c.ratio);
    EXPECT_FLOAT_EQ(q.sceneScale, c.scale) << "step " << c.step << " at ratio " << c.ratio;
    EXPECT_EQ(q.softShadows, c.soft) << "step " << c.step << " at ratio " << c.ratio;
  }
}

TEST(FrameQuality, TheLastStepIsWhereTheLadderStopsChanging) {
  EXPECT_EQ(FrameQuality::LastStep(1.0f), 1);  // only the shadows can give
  EXPECT_EQ(FrameQuality::LastStep(3.0f), 5);  // 1, 0.75, 0.56, 0.42, then the floor of 1/3
  for (const float ratio : {1.0f, 1.25f, 2.0f, 2.625f, 3.0f}) {
    const int last = FrameQuality::LastStep(ratio);
    // At ratio 1 the last two steps differ only in softShadows, so equality has to compare that
    // field as well as the scale.
    EXPECT_FALSE(FrameQuality::Step(last, ratio) == FrameQuality::Step(last - 1, ratio)) << ratio;
    EXPECT_TRUE(FrameQuality::Step(last + 1, ratio) == FrameQuality::Step(last, ratio)) << ratio;
  }
}

}  // namespace
}  // namespace engine::gl
