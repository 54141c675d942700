/*
 * Checks the text shown part-way through a count from zero to a final figure, for plain numbers
 * and minutes with seconds.
 */
#include "game/feel/count_up.h"

#include <gtest/gtest.h>

#include <string>

namespace frostpick {
namespace {

TEST(CountUpTest, FiguresCountUpEasedAndOtherTextsAreLeftAlone) {
  struct Case {
    const char* text;
    float progress;
    const char* shown;  // nullptr: not a figure
  };
  // Halfway shows 1 - 0.5^3 = 0.875 of the figure: 350 of 400, and 131 of 150 seconds, or 2:11.
  // Progress above 1 stays at the end.
  const Case cases[] = {
      {"400", 0, "0"},     {"400", 0.5f, "350"},  {"400", 1, "400"},   {"400", 2, "400"},
      {"2:30", 0.5f, "2:11"}, {"0:59", 1, "0:59"}, {"12:05", 0, "0:00"},
      {"", 0.5f, nullptr}, {"LEVEL 2", 0.5f, nullptr}, {"-5", 0.5f, nullptr}, {"1:5", 0.5f, nullptr},
      {"1:75", 0.5f, nullptr}, {"99999999999999", 0.5f, nullptr},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    const bool figure = CountUp::Partial(c.text, c.progress, out);
    EXPECT_EQ(figure, c.shown != nullptr) << c.text;
    if (c.shown) EXPECT_EQ(out, c.shown) << c.text << " at " << c.progress;
    else EXPECT_EQ(out, "untouched") << c.text;
  }
}

}  // namespace
}  // namespace frostpick
