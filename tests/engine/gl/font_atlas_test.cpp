/*
 * Checks the font atlas, which bakes glyphs and shapes into one image of single-byte pixels and
 * lays text out as quads, and the UI geometry built from it. The layout tests measure the returned
 * quads against the widths and line heights the atlas reports. The geometry tests fill a DrawList,
 * run UiGeometry::Build and read the vertices back, six to a quad, where their order is the
 * drawing order. Heights grow upward throughout, so a later line of text has a smaller y.
 */
#include "engine/gl/internal/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/ext/matrix_transform.hpp>

#include "engine/gl/internal/ui_geometry.h"

namespace engine::gl {
namespace {

// One atlas is loaded for the whole suite and reached through a const reference, so no test can
// leave it changed for the next.
class FontAtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // release() hands the atlas over to the raw static pointer, which TearDownTestSuite deletes.
    font_ = FontAtlas::Load(kDefaultFontPath, error, 48.0f, 2048, kDisplayFontPath).release();
    ASSERT_NE(font_, nullptr) << error;
  }
  static void TearDownTestSuite() { delete font_; }
  static const FontAtlas& font() { return *font_; }

  struct Extent {
    float left, right, bottom, top;
  };
  static Extent Of(const std::vector<FontAtlas::GlyphQuad>& quads) {
    // The extent starts inside out, so the first quad replaces all four sides; with no quads it
    // stays that way.
    Extent e{1e9f, -1e9f, 1e9f, -1e9f};
    for (const auto& q : quads) {
      e.left = std::min(e.left, q.p0.x);
      e.right = std::max(e.right, q.p1.x);
      e.bottom = std::min(e.bottom, q.p0.y);
      e.top = std::max(e.top, q.p1.y);
    }
    return e;
  }
  static FontAtlas* font_;
};
FontAtlas* FontAtlasTest::font_ = nullptr;

TEST_F(FontAtlasTest, BakesGlyphsAndASolidTexel) {
  const auto& px = font().pixels();
  EXPECT_EQ(px.size(), static_cast<size_t>(font().width() * font().height()));
  // A count of bright pixels shows that glyphs were really drawn, without depending on their exact
  // shapes.
  EXPECT_GT(std::count_if(px.begin(), px.end(), [](uint8_t v) { return v > 128; }), 10000);
  Vector2 uv = font().solidUv();
  // Texture coordinates run from 0 to 1, so scaling by the atlas size and dropping the fraction
  // gives the pixel they fall in.
  int x = static_cast<int>(uv.x * static_cast<float>(font().width()));
  int y = static_cast<int>(uv.y * static_cast<float>(font().height()));
  EXPECT_EQ(px[static_cast<size_t>(y * font().width() + x)], 255);
}

TEST_F(FontAtlasTest, LineBreaksStartNewLinesOneAdvanceLower) {
  std::vector<FontAtlas::GlyphQuad> one, two;
  Vector2 size1 = font().Layout("Hi", {0, 0}, 20, TextAlign::Left, TextVerticalAlign::Top, one);
  Vector2 size2 = font().Layout("Hi\nHi", {0, 0}, 20, TextAlign::Left, TextVerticalAlign::Top, two);
  ASSERT_EQ(one.size(), 2u);
  // The line break itself makes no quad: two letters on each of two lines give four, and index 2
  // is the first letter of the second line.
  ASSERT_EQ(two.size(), 4u);
  EXPECT_FLOAT_EQ(size2.y - size1.y, font().LineAdvance(20));
  EXPECT_FLOAT_EQ(two[2].p0.x, two[0].p0.x);  // the second line starts at the left again
  EXPECT_NEAR(two[0].p0.y - two[2].p0.y, font().LineAdvance(20), 1e-3);
  EXPECT_LE(Of(two).top, 0.0f);  // top-aligned text hangs below its anchor
  EXPECT_GE(Of(two).bottom, -size2.y - 1e-3f);
}

TEST_F(FontAtlasTest, AlignmentPlacesEachLineAboutTheAnchor) {
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
  };
  for (Case c : {Case{TextAlign::Left, TextVerticalAlign::Bottom}, Case{TextAlign::Center, TextVerticalAlign::Middle},
                 Case{TextAlign::Right, TextVerticalAlign::Top}}) {
    std::vector<FontAtlas::GlyphQuad> quads;
    Vector2 size = font().Layout("Wide line\nab", {100, 50}, 30, c.align, c.vertical, quads);
    float wide = font().LineWidth("Wide line", 30), narrow = font().LineWidth("ab", 30);
    // The widest line decides the width of the block.
    EXPECT_FLOAT_EQ(size.x, wide);
    Extent e = Of(quads);
    // If the wide line measured 120, its left edge would be at 100, 40 or -20 for left, centre and
    // right. The tolerance of 3 is there because a glyph's quad need not start or end exactly
    // where its advance does.
    float expectLeft = c.align == TextAlign::Left ? 100 : c.align == TextAlign::Center ? 100 - wide / 2 : 100 - wide;
    EXPECT_NEAR(e.left, expectLeft, 3) << static_cast<int>(c.align);
    EXPECT_NEAR(e.right, expectLeft + wide, 3);
    // The short second line moves with the alignment.
    float secondLeft = quads[quads.size() - 2].p0.x;
    float expectSecond = c.align == TextAlign::Left ? 100 : c.align == TextAlign::Center ? 100 - narrow / 2 : 100 - narrow;
    EXPECT_NEAR(secondLeft, expectSecond, 3);
    // The top of the block, with the anchor at height 50. For a block 60 high it is 50 for top, 80
    // for middle and 110 for bottom alignment.
    float top = c.vertical == TextVerticalAlign::Top ? 50 : c.vertical == TextVerticalAlign::Middle ? 50 + size.y / 2 : 50 + size.y;
    EXPECT_LE(e.top, top + 0.5f);
    EXPECT_GE(e.bottom, top - size.y - 0.5f);
  }
}

TEST_F(FontAtlasTest, UnknownAndMalformedCharactersDrawAsQuestionMarks) {
  std::vector<FontAtlas::GlyphQuad> mark, odd;
  font().Layout("?", {0, 0}, 20, TextAlign::Left, TextVerticalAlign::Top, mark);
  // The first three bytes form one character and the last is no character at all, so two marks are
  // expected, not four.
  font().Layout("\xE2\x82\xAC\xFF", {0, 0}, 20, TextAlign::Left, TextVerticalAlign::Top, odd);  // U+20AC, stray byte
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_NEAR(odd[0].uv0.x, mark[0].uv0.x, 1e-6);
  EXPECT_NEAR(odd[1].uv1.y, mark[0].uv1.y, 1e-6);
  std::vector<FontAtlas::GlyphQuad> latin;
  // Two bytes that decode to one letter; its quad must show a different part of the atlas than the
  // question mark.
  font().Layout("\xC3\xA9", {0, 0}, 20, TextAlign::Left, TextVerticalAlign::Top, latin);  // é is in the atlas
  ASSERT_EQ(latin.size(), 1u);
  EXPECT_NE(latin[0].uv0.x, mark[0].uv0.x);
}

TEST_F(FontAtlasTest, TheDisplayFaceIsItsOwnAndAWidthBoundShrinksTextToHalfAtMost) {
  ASSERT_TRUE(font().hasDisplayFace());
  EXPECT_NE(font().LineWidth("FROSTPICK", 40, FontFace::Display), font().LineWidth("FROSTPICK", 40));
  const float wide = font().LineWidth("FROSTPICK", 40, FontFace::Display);
  std::vector<FontAtlas::GlyphQuad> quads;
  // For a text 200 wide the bounds are 0, 400, 160 and 40, and the widths 200, 200, 160 and 100.
  // Zero means no bound, a roomy bound does not stretch the text, and a very tight one stops at
  // half size, so the text then runs past it.
  const struct {
    float bound, expect;
  } cases[] = {{0, wide}, {wide * 2, wide}, {wide * 0.8f, wide * 0.8f}, {wide * 0.2f, wide * 0.5f}};
  for (const auto& c : cases) {
    quads.clear();
    const Vector2 size = font().Layout("FROSTPICK", {0, 0}, 40, TextAlign::Left, TextVerticalAlign::Top, quads,
                                       FontFace::Display, c.bound);
    EXPECT_NEAR(size.x, c.expect, 0.01f) << c.bound;
    // The quads are measured too, to show that the glyphs shrink along with the reported size.
    // They only roughly match the advances, hence the wider tolerance.
    EXPECT_NEAR(Of(quads).right - Of(quads).left, c.expect, c.expect * 0.08f) << c.bound;
  }
}

TEST_F(FontAtlasTest, ARoundedQuadIsNineQuadsOnTheDiscAndItsShadowNineMoreUnderIt) {
  DrawList list;
  UiItem panel;
  panel.position = {100, 100};
  panel.size = {200, 80};
  panel.color = {1, 1, 1, 1};
  panel.cornerRadius = 16;
  list.AddUi(panel);
  panel.position = {400, 100};
  panel.shadow = 10;
  list.AddUi(panel);
  UiGeometry ui;
  ui.Build(list, font(), {0, 0, 0});
  // 9 quads for the plain panel and 18 for the one with a shadow, at six vertices each: 162.
  ASSERT_EQ(ui.screen().size(), (9 + 18) * 6u);
  // The plain one keeps its rectangle; its corner quad reaches the disc's edge, so the very corner is clear.
  float left = 1e9f, bottom = 1e9f, right = -1e9f;
  for (size_t i = 0; i < 9 * 6; ++i) {
    left = std::min(left, ui.screen()[i].position.x);
    bottom = std::min(bottom, ui.screen()[i].position.y);
    right = std::max(right, ui.screen()[i].position.x);
  }
  EXPECT_FLOAT_EQ(left, 100);
  EXPECT_FLOAT_EQ(bottom, 100);
  EXPECT_FLOAT_EQ(right, 300);
  // The disc shape's own corner lies outside the circle, so the atlas must be empty there.
  const Vector2 corner = font().ShapeUv(FontAtlas::Shape::Disc, {0, 0});
  const int x = static_cast<int>(corner.x * static_cast<float>(font().width()));
  const int y = static_cast<int>(corner.y * static_cast<float>(font().height()));
  EXPECT_EQ(font().pixels()[static_cast<size_t>(y * font().width() + x)], 0);
  // The shadow comes first (under the panel), dark, and spreads past it downward.
  const UiVertex& shade = ui.screen()[9 * 6];
  EXPECT_LT(shade.color.r, 0.2f);
  float shadeBottom = 1e9f;
  for (size_t i = 9 * 6; i < 18 * 6; ++i) shadeBottom = std::min(shadeBottom, ui.screen()[i].position.y);
  // The panel's lower edge is at 100, so the shadow of 10 has to reach below 90.
  EXPECT_LT(shadeBottom, 100 - 10);
}

TEST_F(FontAtlasTest, MissingFontFileIsNamedInTheError) {
  std::string error;
  EXPECT_EQ(FontAtlas::Load("/no/such/font.ttf", error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

TEST_F(FontAtlasTest, UiItemsAreOrderedByDepthThenByOrderAdded) {
  DrawList list;
  list.AddScreenQuad({0, 0}, {10, 10}, {1, 0, 0, 1}, 5);  // on top despite coming first
  list.AddScreenQuad({0, 0}, {10, 10}, {0, 1, 0, 1}, 0);
  list.AddScreenQuad({0, 0}, {10, 10}, {0, 0, 1, 1}, 0);
  list.AddScreenQuad({0, 0}, {10, 10}, {1, 1, 1, 0}, 9);  // invisible: no triangles
  UiGeometry ui;
  ui.Build(list, font(), Vector3(0.0f));
  const auto& v = ui.screen();
  // Four quads were added, but the one with zero alpha leaves nothing: 3 times 6 vertices.
  // Vertices 0, 6 and 12 each begin a quad, so they give the order: green before blue at equal
  // depth, then red.
  ASSERT_EQ(v.size(), 18u);
  EXPECT_EQ(v[0].color.g, 1);
  EXPECT_EQ(v[6].color.b, 1);
  EXPECT_EQ(v[12].color.r, 1);
  EXPECT_TRUE(ui.world().empty());
}

TEST_F(FontAtlasTest, WorldItemsDrawFarthestFirstAndLieInTheirModelsPlane) {
  DrawList list;
  Matrix4x4 near = glm::translate(Matrix4x4(1.0f), Vector3(0, 0, 2));
  Matrix4x4 far = glm::translate(Matrix4x4(1.0f), Vector3(0, 0, 9));
  // The near quad is added first, so it can only come second in the result by being sorted on
  // distance.
  list.AddWorldQuad(near, {0, 0}, {1, 1}, {1, 0, 0, 1}, 0);
  list.AddWorldQuad(far, {0, 0}, {1, 1}, {0, 1, 0, 1}, 0);
  UiGeometry ui;
  ui.Build(list, font(), Vector3(0.0f));
  ASSERT_EQ(ui.world().size(), 12u);
  EXPECT_EQ(ui.world()[0].color.g, 1);
  // The quads have no depth of their own; the 9 and the 2 come from the model matrices.
  EXPECT_FLOAT_EQ(ui.world()[0].position.z, 9);
  EXPECT_FLOAT_EQ(ui.world()[6].position.z, 2);
}

}  // namespace
}  // namespace engine::gl
