#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_lock_message.h"
#include "app/events_command.h"
#include "app/game_setup.h"
#include "app/headless_run.h"
#include "app/log_level.h"
#include "app/product_names.h"
#include "app/quit_signals.h"
#include "app/run_summary.h"
#include "app/saves_command.h"
#include "app/throwaway_folder.h"
#include "app/window_run.h"
#include "engine/core/log.h"
#include "engine/prefs/data_lock.h"

// Exit codes: 0 played and saved; 1 the game could not run or its quit save failed; 2 a wrong command
// line; 3 the data directory is in use by another game.
int main(int argc, char** argv) {
  engine::SetProductNames(frostpick::GameProductNames());
  // Before any command writes a file: a file size limit must fail a write, not end the process unsaid.
  frostpick::QuitSignals::IgnoreFileSizeLimit();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "events")
    return frostpick::RunEventsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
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
  engine::Log::SetStderrLevel(
      frostpick::ChooseLogLevel(options, std::getenv("SPDLOG_LEVEL"), levelWarning, engine::Log::StderrLevel()));
  if (!levelWarning.empty()) engine::Log::Warning(levelWarning);
  if (options.saves) return frostpick::RunSavesCommand(options, stdout, stderr);

  frostpick::QuitSignals::Install();
  // One game per saved game, for the whole run: two would each overwrite the other's progress.
  engine::DataLock::Outcome outcome{};
  long holder = 0;
  std::string folder;
  const std::unique_ptr<engine::DataLock> lock = engine::DataLock::Acquire(options.dataDir, outcome, holder, folder);
  if (outcome == engine::DataLock::Outcome::Busy) {
    const std::string message = frostpick::DataInUseMessage(folder, holder);
    std::fprintf(stderr, "frostpick: %s\n", message.c_str());
    if (!options.headless) frostpick::ShowMessageWindow(options, "The game is already running: " + message + ".");
    return 3;
  }

  options.seed = frostpick::ChooseSeed(options);
  frostpick::RunSummary summary;
  bool noDisplay = true;
  int code = options.headless ? 0 : frostpick::RunWindowed(options, summary, noDisplay);
  if (noDisplay) {
    // Nothing to show the game on: the built-in player plays it here instead, for five game minutes
    // unless told otherwise, and says how it goes. Fixed frames: five game minutes take seconds of one
    // core instead of five minutes of all of it.
    frostpick::Options fallback = options;
    std::unique_ptr<frostpick::ThrowawayFolder> throwaway;
    if (!options.headless) {
      fallback.autoplay = true;
      fallback.progress = true;
      fallback.fixedDt = true;
      if (!fallback.seconds && !fallback.frames) fallback.seconds = 300.0;
      if (!options.screenshot.empty())
        engine::Log::Warning("--screenshot needs a window: " + options.screenshot + " is not written");
      // The built-in player's game is not the player's: it must neither win their levels nor mark
      // their hints learned, so it plays from nothing in a folder of its own, gone afterwards.
      std::string error;
      throwaway = frostpick::ThrowawayFolder::Make(error);
      if (!throwaway) {
        std::fprintf(stderr, "frostpick: no display, and no throwaway folder for the stand-in run (%s)\n", error.c_str());
        return 1;
      }
      fallback.dataDir = throwaway->path();
      fallback.resetProgress = false;
      engine::Log::Warning("The stand-in run plays in a throwaway folder (" + throwaway->path() +
                           ", removed afterwards): your saved game is not touched");
    }
    code = frostpick::RunHeadless(fallback, summary);
  }
  std::printf("%s\n", summary.ToJsonLine().c_str());
  return code;
}
