#include "app/command_line.h"

#include <gtest/gtest.h>

namespace frostpick {
namespace {

struct WindowSizeCase {
  const char* text;
  bool accepted;
  int width, height;
};

class WindowSizeTest : public ::testing::TestWithParam<WindowSizeCase> {};

TEST_P(WindowSizeTest, ParsesOrRefusesNamingTheOption) {
  const WindowSizeCase& c = GetParam();
  const ParseResult r = ParseCommandLine({"--window-size", c.text});
  ASSERT_EQ(r.options.has_value(), c.accepted) << c.text << ": " << r.error;
  if (c.accepted) {
    EXPECT_EQ(r.options->windowWidth, c.width);
    EXPECT_EQ(r.options->windowHeight, c.height);
  } else {
    EXPECT_NE(r.error.find("--window-size"), std::string::npos) << r.error;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowSizeTest,
                         ::testing::Values(WindowSizeCase{"1600x900", true, 1600, 900},
                                           WindowSizeCase{"64x8192", true, 64, 8192},
                                           WindowSizeCase{"720x1280", true, 720, 1280},
                                           WindowSizeCase{"63x600", false, 0, 0},
                                           WindowSizeCase{"800x8193", false, 0, 0},
                                           WindowSizeCase{"800", false, 0, 0},
                                           WindowSizeCase{"x600", false, 0, 0},
                                           WindowSizeCase{"800x", false, 0, 0},
                                           WindowSizeCase{"800x600x2", false, 0, 0},
                                           WindowSizeCase{"-800x600", false, 0, 0},
                                           WindowSizeCase{"99999999999x600", false, 0, 0},
                                           WindowSizeCase{"", false, 0, 0}));

TEST(CommandLineTest, WindowSizeDefaultsToTheReferenceAndNeedsAValue) {
  const ParseResult plain = ParseCommandLine({"--headless"});
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->windowWidth, 1280);
  EXPECT_EQ(plain.options->windowHeight, 720);
  EXPECT_FALSE(ParseCommandLine({"--window-size"}).options);
}

TEST(CommandLineTest, ClockOffsetTakesSignedSecondsWithinTenYears) {
  EXPECT_DOUBLE_EQ(ParseCommandLine({"--clock-offset", "600"}).options->clockOffsetSeconds, 600);
  EXPECT_DOUBLE_EQ(ParseCommandLine({"--clock-offset", "-86400"}).options->clockOffsetSeconds, -86400);
  EXPECT_DOUBLE_EQ(ParseCommandLine({}).options->clockOffsetSeconds, 0);
  for (const char* bad : {"", "soon", "600s", "1e12", "-1e12", "nan"}) {
    const ParseResult r = ParseCommandLine({"--clock-offset", bad});
    EXPECT_FALSE(r.options) << bad;
    EXPECT_NE(r.error.find("--clock-offset"), std::string::npos) << bad;
  }
}

}  // namespace
}  // namespace frostpick
