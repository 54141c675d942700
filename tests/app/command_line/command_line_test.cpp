/*
 * Checks command-line parsing by feeding argument lists to ParseCommandLine and looking at the
 * result, which carries options when accepted and an error text when refused. Window sizes and
 * numeric bounds are driven by tables, so a new case is a new row; the other tests cover defaults,
 * the saves subcommands and the clock offset. Where a refusal's text is checked, it is searched
 * for a fragment, so the wording around that fragment may change freely.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace frostpick {
namespace {

// width and height are compared only when the text is accepted; refused rows carry zeros that
// nothing reads.
struct WindowSizeCase {
  const char* text;
  bool accepted;
  int width, height;
};

class WindowSizeTest : public ::testing::TestWithParam<WindowSizeCase> {};

TEST_P(WindowSizeTest, ParsesOrRefusesNamingTheOption) {
  const WindowSizeCase& c = GetParam();
  const ParseResult r = ParseCommandLine({"--window-size", c.text});
  // Fatal on a mismatch, because the accepted branch below dereferences options.
  ASSERT_EQ(r.options.has_value(), c.accepted) << c.text << ": " << r.error;
  if (c.accepted) {
    EXPECT_EQ(r.options->windowWidth, c.width);
    EXPECT_EQ(r.options->windowHeight, c.height);
  } else {
    EXPECT_NE(r.error.find("--window-size"), std::string::npos) << r.error;
  }
}

// Both limits are inclusive: 64 and 8192 pass, 63 and 8193 do not. The refused rows also cover a
// missing side, a third number, a minus sign, a width too large for 32 bits and an empty text.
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
  // As the last argument the option has no value to take, and this must be refused instead of
  // quietly keeping 1280x720.
  EXPECT_FALSE(ParseCommandLine({"--window-size"}).options);
}


struct BoundCase {
  std::vector<std::string> args;
  const char* error;  // empty: accepted
};

// Every number has a range and is refused outside it, non-finite ones included (they used to reach a
// reserve sized by the value, or a conversion out of range); a value that is itself an option is a
// forgotten value, not a folder called "--headless".
TEST(CommandLineTest, NumbersAreBoundedAndAValueIsNeverAnOption) {
  // Limits are tested from both sides where that matters: seed 4294967295 is the largest 32-bit
  // unsigned value and passes, one more is refused. The 23-digit frame count does not fit in 64
  // bits either, so it must fail as a number and not wrap into range. Rows with a full message pin
  // its exact range or list of choices; shorter ones pin only the option named.
  const std::vector<BoundCase> cases = {
      {{"--seconds", "10000000"}, ""},
      {{"--seconds", "0.5"}, ""},
      {{"--seconds", "1e9"}, "--seconds takes a number of seconds from 0 to 10000000"},
      {{"--seconds", "1e300"}, "--seconds takes"},
      {{"--seconds", "inf"}, "--seconds takes"},
      {{"--seconds", "nan"}, "--seconds takes"},
      {{"--seconds", "0x10"}, "--seconds takes"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--frames", "1000000000"}, ""},
      {{"--frames", "4000000000"}, "--frames takes a whole number from 0 to 1000000000"},
      {{"--frames", "99999999999999999999999"}, "--frames takes"},
      {{"--seed", "4294967295"}, ""},
      {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295"},
      {{"--data-dir", "--headless"}, "--data-dir takes a folder, not the option '--headless'"},
      {{"--data-dir=--headless"}, "--data-dir takes a folder"},
      {{"--scene", "--autoplay"}, "--scene"},
      {{"--screenshot", "-x"}, "--screenshot"},
      {{"--screen", "market"}, ""},
      {{"--screen", "welcome-back"}, ""},
      {{"--screen", "shop"}, "--screen takes pause, fridge, market, smithy, level-select or welcome-back, not 'shop'"},
      {{"--screen", "--headless"}, "--screen takes"},
      {{"saves", "list", "--screen", "pause"}, "saves takes only --data-dir, not --screen"},
      {{"--data-dir"}, "--data-dir takes a value"},
      {{"--no-such-option"}, "unknown option '--no-such-option'"},
      {{"--seconds", "5", "--frames", "3"}, "--seconds and --frames exclude each other"},
  };
  for (const BoundCase& c : cases) {
    const ParseResult r = ParseCommandLine(c.args);
    std::string text;
    for (const std::string& a : c.args) text += a + " ";
    // Accepted rows need their own branch: an empty fragment is found in every string, so the
    // search below would pass whatever the parser did.
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(r.options) << text << ": " << r.error;
    } else {
      EXPECT_FALSE(r.options) << text;
      EXPECT_NE(r.error.find(c.error), std::string::npos) << text << "gave: " << r.error;
    }
  }
  // The help text has to quote the same ranges that the parser enforces, so changing a limit means
  // changing the usage text and this list too.
  const std::string usage = Usage();
  for (const char* range : {"0 to 10000000", "0 to 1000000000", "0 to 4294967295", "64 to 8192"})
    EXPECT_NE(usage.find(range), std::string::npos) << range;
}

TEST(CommandLineTest, SavesSubcommandsTakeTheirArgumentsAndTheDataDirectoryOnly) {
  const ParseResult show = ParseCommandLine({"saves", "show", "Pickaxe", "--data-dir", "/tmp/d"});
  ASSERT_TRUE(show.options) << show.error;
  ASSERT_TRUE(show.options->saves);
  EXPECT_EQ(show.options->saves->action, SavesCommand::Action::Show);
  EXPECT_EQ(show.options->saves->id, "Pickaxe");
  EXPECT_EQ(show.options->dataDir, "/tmp/d");
  // The same option given before the subcommand, where the first case has it after the arguments.
  const ParseResult exported = ParseCommandLine({"--data-dir", "/tmp/d", "saves", "export", "out.json"});
  ASSERT_TRUE(exported.options) << exported.error;
  EXPECT_EQ(exported.options->saves->action, SavesCommand::Action::Export);
  EXPECT_EQ(exported.options->saves->file, "out.json");
  // Refused in turn: no action, an import without its file, an option other than --data-dir, and
  // an unknown action.
  EXPECT_FALSE(ParseCommandLine({"saves"}).options);
  EXPECT_FALSE(ParseCommandLine({"saves", "import"}).options);
  EXPECT_FALSE(ParseCommandLine({"saves", "list", "--headless"}).options);
  EXPECT_FALSE(ParseCommandLine({"saves", "wipe"}).options);
  // An ordinary run parses but leaves saves empty, which tells it apart from a saves command.
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options->saves);
}

TEST(CommandLineTest, ClockOffsetTakesSignedSecondsWithinTenYears) {
  EXPECT_DOUBLE_EQ(ParseCommandLine({"--clock-offset", "600"}).options->clockOffsetSeconds, 600);
  // The = form keeps the value and its leading minus sign in one argument; -86400 is one day back.
  EXPECT_DOUBLE_EQ(ParseCommandLine({"--clock-offset=-86400"}).options->clockOffsetSeconds, -86400);
  EXPECT_DOUBLE_EQ(ParseCommandLine({}).options->clockOffsetSeconds, 0);
  // "600s" starts with a valid number, so the whole text has to be numeric, not just its
  // beginning. 1e12 seconds is over 31,000 years, refused in both directions.
  for (const char* bad : {"soon", "600s", "1e12", "-1e12", "nan"}) {
    const ParseResult r = ParseCommandLine({std::string("--clock-offset=") + bad});
    EXPECT_FALSE(r.options) << bad;
    EXPECT_NE(r.error.find("--clock-offset"), std::string::npos) << bad << ": " << r.error;
  }
}

}  // namespace
}  // namespace frostpick
