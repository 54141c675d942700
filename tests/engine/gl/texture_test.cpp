// Images from content: the catalog (PNG files and atlases), what extraction makes of the components
// that name them, and how the UI geometry cuts its vertices by image. No display needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/data/content_directory.h"
#include "engine/gl/internal/font_atlas.h"
#include "engine/gl/internal/ui_geometry.h"
#include "engine/gl/scene_extractor.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/texture_catalog.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/ui_sprite.h"
#include "tests/support/temp_path.h"
#include "tests/support/test_world.h"

namespace engine::gl {
namespace {

// Gives each test a temporary content folder holding one PNG, one good atlas and one atlas with
// missing fields, and makes it the content directory while the test runs.
class TextureTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 600);
    folder = engine::testing::UniqueTempPath("textures");
    std::filesystem::create_directories(folder / "textures");
    // 4 × 2 pixels: red red green green over blue blue white white, given bottom row first as a
    // screenshot's rows are.
    const std::vector<uint8_t> bottomFirst{0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    std::string error;
    ASSERT_TRUE(WritePng((folder / "textures" / "tiles.png").string(), 4, 2, bottomFirst, error)) << error;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it. The same holds for the atlas below.
    std::ofstream(folder / "textures" / "ui.atlas.json")
        << R"({"texture": "tiles", "sprites": {"green": {"x": 2, "y": 0, "width": 2, "height": 1}}})";
    // Sprite "a" has an x and nothing else, so the error must name the next field, sprites.a.y.
    std::ofstream(folder / "textures" / "broken.atlas.json") << R"({"texture": "tiles", "sprites": {"a": {"x": 1}}})";
    SetContentDirectory(folder);
  }
  // The content directory is set back before the folder is deleted, so it does not go on naming a
  // path that is gone.
  void TearDown() override {
    SetContentDirectory({});
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(TextureTest, CatalogLoadsPngsBottomRowFirstAndFindsAtlasSprites) {
  TextureCatalog catalog;
  const TextureImage* tiles = catalog.Texture("tiles");
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->width, 4);
  EXPECT_EQ(tiles->height, 2);
  // Index 2 is the blue byte of the first pixel. Stored top row first, that pixel would be red and
  // the byte 0.
  EXPECT_EQ(tiles->rgba[2], 255) << "the first row stored is the image's bottom one (blue)";
  EXPECT_EQ(catalog.Texture("tiles"), tiles) << "read once";

  TextureCatalog::Sprite green;
  ASSERT_TRUE(catalog.FindSprite("ui", "green", green));
  EXPECT_EQ(green.image, tiles);
  // The atlas counts pixels from the top-left, texture coordinates from the bottom-left. In the 4
  // x 2 image, x 2 with width 2 gives u from 2/4 to 4/4; y 0 with height 1 is the top row, so v
  // runs from 1/2 to 1.
  EXPECT_EQ(green.uv0, Vector2(0.5f, 0.5f));
  EXPECT_EQ(green.uv1, Vector2(1.0f, 1.0f)) << "the top-right quarter";

  // The reason is an optional output: the successful lookups above leave it out, and a failed one
  // fills it with text naming the file at fault.
  std::string why;
  EXPECT_EQ(catalog.Texture("missing", &why), nullptr);
  EXPECT_NE(why.find("textures/missing.png: no such file"), std::string::npos) << why;
  EXPECT_FALSE(catalog.FindSprite("ui", "blue", green, &why));
  EXPECT_NE(why.find("ui.atlas.json: no sprite 'blue'"), std::string::npos) << why;
  EXPECT_FALSE(catalog.FindSprite("broken", "a", green, &why));
  EXPECT_NE(why.find("broken.atlas.json: field 'sprites.a.y'"), std::string::npos) << why;
  EXPECT_EQ(catalog.Texture("../escape", &why), nullptr);
}

TEST_F(TextureTest, ExtractionGivesWidgetsAndMaterialsTheirImagesAndNamesWhatIsMissingOnce) {
  GameObject& cam = Create("Camera");
  cam.transform().SetPosition({0, 0, -5});
  cam.AddComponent<Camera>();
  GameObject& sprite = Create("Badge");
  auto* s = sprite.AddComponent<UISprite>();
  s->atlas = "ui";
  s->spriteName = "green";
  GameObject& lost = Create("Lost");
  lost.AddComponent<UITexture>()->texture = "nowhere";
  GameObject& cube = CreatePrimitive(PrimitiveType::Cube, "Crate");
  cube.GetComponent<MeshRenderer>()->material().texture = "tiles";

  SceneExtractor extractor;
  DrawList list;
  extractor.Extract(world(), 800, 600, list);
  // The second pass stands for the next frame: a missing image reported on every extraction would
  // give two errors instead of the one expected below.
  extractor.Extract(world(), 800, 600, list);
  // The widget whose image is missing still yields an item, just without a texture. That makes two
  // items, and the loop below can tell the badge by its texture.
  ASSERT_EQ(list.ui().size(), 2u);
  const UiItem* badge = nullptr;
  for (const UiItem& item : list.ui())
    if (item.texture) badge = &item;
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->uv0, Vector2(0.5f, 0.5f));
  ASSERT_EQ(list.meshes().size(), 1u);
  ASSERT_NE(list.meshes()[0].material.texture, nullptr);
  EXPECT_EQ(list.meshes()[0].material.texture->width, 4);
  EXPECT_EQ(log().Count(LogLevel::Error), 1) << "once, not every frame";
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "UITexture on 'Lost': image 'nowhere' cannot be drawn: "));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "textures/nowhere.png: no such file"));
}

TEST_F(TextureTest, UiVerticesAreCutWhereTheImageChanges) {
  std::string error;
  auto font = FontAtlas::Load(kDefaultFontPath, error);
  ASSERT_TRUE(font) << error;
  TextureCatalog catalog;
  const TextureImage* tiles = catalog.Texture("tiles");
  DrawList list;
  list.AddScreenQuad({0, 0}, {10, 10}, {1, 1, 1, 1}, 0);
  // The kind and the space keep their defaults, which make this a quad on the screen.
  UiItem a;
  a.size = {10, 10};
  a.color = {1, 1, 1, 1};
  a.texture = tiles;
  a.depth = 1;
  list.AddUi(a);
  a.depth = 2;
  list.AddUi(a);  // the same image: one run
  list.AddScreenText("hi", {0, 0}, 20, {1, 1, 1, 1}, 3);
  UiGeometry geometry;
  geometry.Build(list, *font, Vector3(0.0f));
  // Four items make three runs: the plain quad, the two quads with the same image, and the text.
  // The first and the last both have a null texture but cannot be joined, because the image is
  // drawn between them.
  ASSERT_EQ(geometry.screenRuns().size(), 3u);
  EXPECT_EQ(geometry.screenRuns()[0].texture, nullptr);
  EXPECT_EQ(geometry.screenRuns()[1].texture, tiles);
  // Two quads of two triangles each: 2 x 6 = 12 vertices.
  EXPECT_EQ(geometry.screenRuns()[1].count, 12u);
  EXPECT_EQ(geometry.screenRuns()[2].texture, nullptr);
  // The last run ends exactly where the vertex array ends, so no vertices are left over after it.
  EXPECT_EQ(geometry.screenRuns()[2].first + geometry.screenRuns()[2].count, geometry.screen().size());
}

}  // namespace
}  // namespace engine::gl
