#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/headless_run.h"
#include "app/log_level.h"
#include "app/run_summary.h"
#include "app/window_run.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  frostpick::ParseResult parsed = frostpick::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "frostpick: %s\n%s", parsed.error.c_str(), frostpick::Usage().c_str());
    return 2;
  }
  frostpick::Options options = *parsed.options;
  if (options.help) {
    std::fputs(frostpick::Usage().c_str(), stdout);
    return 0;
  }
  std::string levelWarning;
  engine::Log::SetStderrLevel(frostpick::ChooseLogLevel(options, std::getenv("SPDLOG_LEVEL"), levelWarning));
  if (!levelWarning.empty()) engine::Log::Warning(levelWarning);
  options.seed = frostpick::ChooseSeed(options);
  frostpick::RunSummary summary;
  bool noDisplay = true;
  int code = options.headless ? 0 : frostpick::RunWindowed(options, summary, noDisplay);
  if (noDisplay) {
    // Nothing to show the game on: the built-in player plays it here instead, for five game minutes
    // unless told otherwise, and says how it goes. Fixed frames: five game minutes take seconds of one
    // core instead of five minutes of all of it.
    frostpick::Options fallback = options;
    if (!options.headless) {
      fallback.autoplay = true;
      fallback.progress = true;
      fallback.fixedDt = true;
      if (!fallback.seconds && !fallback.frames) fallback.seconds = 300.0;
      if (!options.screenshot.empty())
        engine::Log::Warning("--screenshot needs a window: " + options.screenshot + " is not written");
    }
    code = frostpick::RunHeadless(fallback, summary);
  }
  std::printf("%s\n", summary.ToJsonLine().c_str());
  return code;
}
