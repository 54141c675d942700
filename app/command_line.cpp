#include "app/command_line.h"

#include <charconv>

#include "engine/core/log.h"

namespace frostpick {
namespace {

constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;

bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && out >= 0;
  } catch (...) {
    return false;
  }
}

bool ParseLong(const std::string& s, long& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && out >= 0;
}

bool ParseSeed(const std::string& s, uint32_t& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

// "WxH", each side within what a window and a framebuffer can sensibly be.
bool ParseWindowSize(const std::string& s, int& width, int& height) {
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  const char* end = s.data() + s.size();
  auto [wEnd, wErr] = std::from_chars(s.data(), s.data() + x, width);
  auto [hEnd, hErr] = std::from_chars(s.data() + x + 1, end, height);
  return x > 0 && wErr == std::errc() && wEnd == s.data() + x && hErr == std::errc() && hEnd == end &&
         width >= kMinWindowSide && width <= kMaxWindowSide && height >= kMinWindowSide &&
         height <= kMaxWindowSide;
}

}  // namespace

std::string Usage() {
  return "usage: frostpick [--headless] [--autoplay] [--seconds S | --frames N] [--fixed-dt] [--seed N]\n"
         "                 [--data-dir DIR] [--reset-progress] [--screenshot FILE] [--scene NAME]\n"
         "                 [--window-size WxH] [--log-level LEVEL]\n"
         "  --headless        no window and no audio device; frames run as fast as they can\n"
         "  --autoplay        a built-in player steers the avatar through the pointer\n"
         "  --seconds S       quit (and save) after S seconds of game time\n"
         "  --frames N        quit (and save) after N frames\n"
         "  --fixed-dt        every frame advances game and real time by exactly 1/60 s\n"
         "  --seed N          seed of the game's random draws, 0 to 4294967295 (default: fresh each\n"
         "                    start; with --fixed-dt a fixed one, so the run repeats)\n"
         "  --data-dir DIR    where the saved game lives (default: $XDG_DATA_HOME/frostpick)\n"
         "  --reset-progress  start from an empty save\n"
         "  --screenshot FILE write a PNG of the last frame (window mode)\n"
         "  --scene NAME      start in this scene instead of \"Entry\"\n"
         "  --window-size WxH the window's size in screen units, 64 to 8192 a side (default 1280x720;\n"
         "                    headless: the screen the cameras and the UI lay out for)\n"
         "  --log-level LEVEL what reaches stderr: debug, info, warn or error (default: warn, or\n"
         "                    the level SPDLOG_LEVEL names)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--fixed-dt") o.fixedDt = true;
    else if (a == "--reset-progress") o.resetProgress = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseDouble(v, s)) return {std::nullopt, "--seconds takes a number of seconds"};
      o.seconds = s;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v) || !ParseLong(v, n)) return {std::nullopt, "--frames takes a whole number"};
      o.frames = n;
    } else if (a == "--seed") {
      uint32_t n = 0;
      if (!value(v) || !ParseSeed(v, n)) return {std::nullopt, "--seed takes a whole number from 0 to 4294967295"};
      o.seed = n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return {std::nullopt, "--data-dir takes a folder"};
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) return {std::nullopt, "--screenshot takes a file name"};
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return {std::nullopt, "--scene takes a scene name"};
    } else if (a == "--window-size") {
      if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
        return {std::nullopt, "--window-size takes WIDTHxHEIGHT, each from 64 to 8192 (e.g. 1280x720)"};
    } else if (a == "--log-level") {
      if (!value(o.logLevel) || !engine::Log::ParseLevel(o.logLevel))
        return {std::nullopt, "--log-level takes debug, info, warn or error"};
    } else {
      return {std::nullopt, "unknown option '" + a + "'"};
    }
  }
  if (o.seconds && o.frames) return {std::nullopt, "--seconds and --frames exclude each other"};
  return {o, {}};
}

}  // namespace frostpick
