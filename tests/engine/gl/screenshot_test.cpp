#include "engine/gl/screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/temp_path.h"

namespace engine::gl {
namespace {

TEST(Screenshot, WritesTopRowFirstAndOpaque) {
  // 2x3 frame as GL reads it: bottom row red, middle green, top blue; alpha left at 0.
  std::vector<uint8_t> rgba;
  for (auto [r, g, b] : {std::tuple{255, 0, 0}, {0, 255, 0}, {0, 0, 255}})
    for (int x = 0; x < 2; ++x) rgba.insert(rgba.end(), {uint8_t(r), uint8_t(g), uint8_t(b), 0});
  auto path = engine::testing::UniqueTempPath("screenshot", ".png");
  std::string error;
  ASSERT_TRUE(WritePng(path.string(), 2, 3, rgba, error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(png[2], 255);          // first row is the top: blue
  EXPECT_EQ(png[3], 255);          // opaque
  EXPECT_EQ(png[2 * 2 * 4], 255);  // last row is the bottom: red
  stbi_image_free(png);
  std::filesystem::remove(path);
}

TEST(Screenshot, FailuresNameTheFile) {
  std::vector<uint8_t> rgba(4 * 4, 0);
  std::string error;
  EXPECT_FALSE(WritePng("/no/such/dir/shot.png", 2, 2, rgba, error));
  EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos);
  EXPECT_FALSE(WritePng("short.png", 4, 4, rgba, error));  // fewer pixels than the size says
  EXPECT_NE(error.find("short.png"), std::string::npos);
}

}  // namespace
}  // namespace engine::gl
