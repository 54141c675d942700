/*
 * Turns the program's arguments into an Options value or one sentence saying what is wrong, and
 * holds the usage text. CLI11 splits the arguments and gathers the bounded values as plain text;
 * the small parsers at the top then convert them, so their limits and error wording are decided
 * here. The checks run one after another, and the first that fails returns its message without any
 * options. The saves subcommand is settled last, when it is known which game options were given
 * beside it.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/core/wall_clock.h"
#include "engine/core/log.h"

namespace frostpick {
namespace {

constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;

// Plain decimal: no "inf", "nan", hex floats or leading blanks, which strtod would take.
bool ParseSeconds(const std::string& s, double& out) {
  // The filter only limits the alphabet: "1-2" gets through it and is refused below, because
  // strtod stops before the end of the text.
  if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but doesn't clear it on success, so a value left by an
  // earlier call would refuse a good number.
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= kMaxSeconds;
}

// Takes digits only up to `max`; from_chars skips no blanks and takes no leading '+'. "12x" fails
// because reading stops before the end, and a number too large for T comes back as an error code
// instead of wrapping. The test against 0 matters for a signed T, where "-5" is read without
// error.
template <class T>
bool ParseWhole(const std::string& s, T& out, T max) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size() && out >= 0 && out <= max;
}

// "WxH", each side within what a window and a framebuffer can sensibly be.
bool ParseWindowSize(const std::string& s, int& width, int& height) {
  // "1280x720" has its 'x' at index 4, so the width is read from the first four characters and the
  // height from the rest. Both readings must use up their part: in "1280x720x2" the height stops
  // at the second 'x' and is refused. The outputs may already be written when this returns false,
  // so the caller must drop them.
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  const char* end = s.data() + s.size();
  auto [wEnd, wErr] = std::from_chars(s.data(), s.data() + x, width);
  auto [hEnd, hErr] = std::from_chars(s.data() + x + 1, end, height);
  return x > 0 && wErr == std::errc() && wEnd == s.data() + x && hErr == std::errc() && hEnd == end &&
         width >= kMinWindowSide && width <= kMaxWindowSide && height >= kMinWindowSide &&
         height <= kMaxWindowSide;
}

// A lone "-" passes as a value. Negative numbers would count as options here, so this test must
// not be used on --clock-offset.
bool LooksLikeAnOption(const std::string& value) { return value.size() > 1 && value[0] == '-'; }

// Signed seconds, at most ten years either way.
bool ParseClockOffset(const std::string& s, double& out) {
  // stod throws on text that is no number and on one out of range; both become false. Comparing
  // `used` with the length refuses "600s", and the bound also stops "inf" and "nan", since a
  // comparison with NaN is false.
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::abs(out) <= engine::WallClock::kMaxOffsetSeconds;
  } catch (...) {
    return false;
  }
}

}  // namespace

// The limits and screen names are written out in this text, not taken from the constants, so a
// change to kMaxSeconds, kMaxFrames, kScreens or the window sides has to be repeated here and in
// the error messages below.
std::string Usage() {
  return "usage: frostpick [--headless] [--autoplay] [--seconds S | --frames N] [--fixed-dt] [--seed N]\n"
         "                 [--data-dir DIR] [--reset-progress] [--screenshot FILE] [--scene NAME]\n"
         "                 [--screen NAME] [--window-size WxH] [--clock-offset SECONDS] [--log-level LEVEL]\n"
         "       frostpick saves list|show [ID]|export FILE|import FILE|clear [--data-dir DIR]\n"
         "  --headless        no window and no audio device; frames run as fast as they can\n"
         "  --autoplay        a built-in player steers the avatar through the pointer\n"
         "  --seconds S       quit (and save) after S seconds of game time, 0 to 10000000\n"
         "  --frames N        quit (and save) after N frames, 0 to 1000000000\n"
         "  --fixed-dt        every frame advances game and real time by exactly 1/60 s\n"
         "  --seed N          seed of the game's random draws, 0 to 4294967295 (default: fresh each\n"
         "                    start; with --fixed-dt a fixed one, so the run repeats)\n"
         "  --data-dir DIR    where the saved game lives (default: $XDG_DATA_HOME/frostpick)\n"
         "  --reset-progress  start from an empty save\n"
         "  --screenshot FILE write a PNG of the last frame (window mode)\n"
         "  --scene NAME      start in this scene instead of \"Entry\"\n"
         "  --screen NAME     open a screen a few frames in, to look at it (with --screenshot):\n"
         "                    pause, fridge, market, smithy (the building's menu, the building\n"
         "                    finished and the avatar at it), level-select or welcome-back\n"
         "  --window-size WxH the window's size in screen units, 64 to 8192 a side (default: upright\n"
         "                    in a phone's shape that fits the screen, 450x800 on a 1080-high one;\n"
         "                    headless: the screen the cameras and the UI lay out for, 1280x720)\n"
         "  --clock-offset S  developer: move the wall clock by S seconds (negative: back), at most\n"
         "                    ten years; for trying what a restart later or a wrong clock does\n"
         "  --log-level LEVEL what reaches stderr: debug, info, warn or error (default: warn, or\n"
         "                    the level SPDLOG_LEVEL names)\n"
         "  saves list        the saved records: key, kind and size\n"
         "  saves show [ID]   every record, or the one of that id or key, as stored\n"
         "  saves export FILE every record as one JSON document (FILE outside the data directory;\n"
         "                    written beside it first, then put in its place)\n"
         "  saves import FILE replace the saved game with an exported document, checked whole first\n"
         "                    (at most 64 MiB)\n"
         "  saves clear       delete the saved game\n"
         "  A game that is running holds its data directory: the saves commands refuse it (exit 3).\n"
         "       frostpick events [--data-dir DIR]   the analytics events waiting in the queue\n";
}

// Exactly one of two results comes back: options with an empty error, or no options and a message.
// A request for help returns early with `help` set, before the value checks below.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  CLI::App app("frostpick");
  app.set_help_flag("-h,--help");
  // Keeps an argument that begins with a slash, such as an absolute path, from being read as an
  // option.
  app.allow_windows_style_options(false);
  std::string seconds, frames, seed, windowSize;
  app.add_flag("--headless", o.headless);
  app.add_flag("--autoplay", o.autoplay);
  app.add_flag("--fixed-dt", o.fixedDt);
  app.add_flag("--reset-progress", o.resetProgress);
  CLI::Option* secondsOption = app.add_option("--seconds", seconds);
  CLI::Option* framesOption = app.add_option("--frames", frames);
  CLI::Option* seedOption = app.add_option("--seed", seed);
  CLI::Option* dataDirOption = app.add_option("--data-dir", o.dataDir);
  CLI::Option* screenshotOption = app.add_option("--screenshot", o.screenshot);
  CLI::Option* sceneOption = app.add_option("--scene", o.scene);
  CLI::Option* screenOption = app.add_option("--screen", o.screen);
  CLI::Option* windowSizeOption = app.add_option("--window-size", windowSize);
  std::string clockOffset;
  CLI::Option* clockOffsetOption = app.add_option("--clock-offset", clockOffset);
  CLI::Option* logLevelOption = app.add_option("--log-level", o.logLevel);

  CLI::App* saves = app.add_subcommand("saves");
  // The subcommands below need fallthrough as well: in "saves list --data-dir D" the option goes
  // unrecognised from list up to saves and from there to the app, which knows it.
  saves->fallthrough();  // --data-dir may follow the subcommand
  // Exactly one action must follow, which is what lets the last branch of the action choice below
  // stand for clear.
  saves->require_subcommand(1, 1);
  SavesCommand command;
  CLI::App* list = saves->add_subcommand("list");
  CLI::App* show = saves->add_subcommand("show");
  show->add_option("ID", command.id);
  CLI::App* exportTo = saves->add_subcommand("export");
  // Export and import can share `command.file` because only one of them can be parsed in a run.
  exportTo->add_option("FILE", command.file)->required();
  CLI::App* importFrom = saves->add_subcommand("import");
  importFrom->add_option("FILE", command.file)->required();
  CLI::App* clear = saves->add_subcommand("clear");
  for (CLI::App* sub : {list, show, exportTo, importFrom, clear}) sub->fallthrough();

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    o.help = true;
    return {o, {}};
  } catch (const CLI::ParseError& e) {
    // CLI11's own wording is matched here to give shorter messages, so a library version that
    // phrases them differently would show its text unchanged. An argument reported as "not
    // expected: --foo" becomes "unknown option '--foo'", 14 being the length of "not expected: ".
    // A missing value keeps just the option's name, up to the colon.
    std::string why = e.what();
    if (why.rfind("The following argument", 0) == 0 && why.find("not expected: ") != std::string::npos)
      why = "unknown option '" + why.substr(why.find("not expected: ") + 14) + "'";
    else if (why.find(" required ") != std::string::npos && why.find(" missing") != std::string::npos)
      why = why.substr(0, why.find(':')) + " takes a value";
    return {std::nullopt, why};
  }

  // A value that is itself an option is a forgotten value ("--data-dir --headless"), never a name.
  for (const auto& [option, value] : {std::pair{dataDirOption, &o.dataDir}, std::pair{screenshotOption, &o.screenshot},
                                      std::pair{sceneOption, &o.scene}}) {
    // The count separates an option left out, whose empty text means the default, from one given
    // an empty value, which is refused.
    if (option->count() == 0) continue;
    if (value->empty() || LooksLikeAnOption(*value))
      return {std::nullopt, option->get_name() + " takes a " +
                                (option == dataDirOption ? "folder" : option == sceneOption ? "scene name" : "file name") +
                                (value->empty() ? "" : ", not the option '" + *value + "'")};
  }
  // The elements are C strings but o.screen is a std::string, so find compares the text and not
  // the pointers.
  if (screenOption->count() && std::find(std::begin(kScreens), std::end(kScreens), o.screen) == std::end(kScreens))
    return {std::nullopt, "--screen takes pause, fridge, market, smithy, level-select or welcome-back" +
                              (o.screen.empty() ? std::string() : ", not '" + o.screen + "'")};
  if (secondsOption->count()) {
    double s = 0;
    if (!ParseSeconds(seconds, s)) return {std::nullopt, "--seconds takes a number of seconds from 0 to 10000000"};
    o.seconds = s;
  }
  if (framesOption->count()) {
    long n = 0;
    // ParseWhole deduces one type from both arguments, so `n` must have the type of kMaxFrames.
    if (!ParseWhole(frames, n, kMaxFrames)) return {std::nullopt, "--frames takes a whole number from 0 to 1000000000"};
    o.frames = n;
  }
  if (seedOption->count()) {
    uint32_t n = 0;
    if (!ParseWhole(seed, n, UINT32_MAX)) return {std::nullopt, "--seed takes a whole number from 0 to 4294967295"};
    o.seed = n;
  }
  // Recorded apart from the size, because a given 1280x720 can't be told from the defaults.
  o.windowSizeGiven = windowSizeOption->count() > 0;
  if (windowSizeOption->count() && !ParseWindowSize(windowSize, o.windowWidth, o.windowHeight))
    return {std::nullopt, "--window-size takes WIDTHxHEIGHT, each from 64 to 8192 (e.g. 1280x720)"};
  if (clockOffsetOption->count() && !ParseClockOffset(clockOffset, o.clockOffsetSeconds))
    return {std::nullopt, "--clock-offset takes seconds, at most ten years either way (e.g. 600 or -3600)"};
  // The level is only checked here; Options keeps the text as typed.
  if (logLevelOption->count() && !engine::Log::ParseLevel(o.logLevel))
    return {std::nullopt, "--log-level takes debug, info, warn or error"};
  // This tests whether the optionals are set, not their values, so "--seconds 0 --frames 5" is
  // refused too.
  if (o.seconds && o.frames) return {std::nullopt, "--seconds and --frames exclude each other"};

  if (saves->parsed()) {
    if (list->parsed()) command.action = SavesCommand::Action::List;
    else if (show->parsed()) command.action = SavesCommand::Action::Show;
    else if (exportTo->parsed()) command.action = SavesCommand::Action::Export;
    else if (importFrom->parsed()) command.action = SavesCommand::Action::Import;
    else command.action = SavesCommand::Action::Clear;
    // The field the chosen action doesn't use is empty and passes, so both can be checked whatever
    // the action.
    for (const std::string* value : {&command.file, &command.id})
      if (LooksLikeAnOption(*value)) return {std::nullopt, "saves takes a file or an id, not the option '" + *value + "'"};
    // These are judged by count, so even a value equal to the default is refused. The flags after
    // them are plain bools and are judged by their value.
    for (const CLI::Option* game : {secondsOption, framesOption, seedOption, screenshotOption, sceneOption, screenOption,
                                     windowSizeOption, clockOffsetOption})
      if (game->count()) return {std::nullopt, "saves takes only --data-dir, not " + game->get_name()};
    if (o.headless || o.autoplay || o.fixedDt || o.resetProgress)
      return {std::nullopt, "saves takes only --data-dir"};
    // Setting this is what marks the run as a saves command; otherwise `saves` stays empty.
    o.saves = command;
  }
  return {o, {}};
}

}  // namespace frostpick
