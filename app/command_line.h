#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frostpick {

// `frostpick saves list|show [ID]|export FILE|import FILE|clear`: the saved game of --data-dir.
struct SavesCommand {
  enum class Action { List, Show, Export, Import, Clear };
  Action action = Action::List;
  std::string id;    // show: one record (its key, or the id after "SerializedState-"); empty: all
  std::string file;  // export, import
};

// Bounds of the numeric options, as the usage states them.
inline constexpr double kMaxSeconds = 10'000'000.0;  // about 115 days of game time
inline constexpr long kMaxFrames = 1'000'000'000;

// What --screen opens a few frames into a run, so each can be looked at or taken as a picture.
inline constexpr const char* kScreens[] = {"pause", "fridge", "market", "smithy", "level-select", "welcome-back"};

struct Options {
  bool headless = false;
  bool autoplay = false;
  std::optional<double> seconds;  // game seconds, then quit; 0 to kMaxSeconds
  std::optional<long> frames;     // frames, then quit; 0 to kMaxFrames
  bool fixedDt = false;           // every frame advances game and real time by exactly 1/60 s
  std::optional<uint32_t> seed;   // the game's random generator; empty: see ChooseSeed
  std::string dataDir;            // empty: the platform's data directory
  bool resetProgress = false;
  std::string screenshot;         // window mode: PNG of the last frame
  std::string scene;              // start-up scene; empty: "Entry"
  std::string screen;             // --screen: a screen opened for a picture, one of kScreens; empty: none
  double clockOffsetSeconds = 0;  // developer: added to the wall clock (a restart "later", a clock set wrong)
  int windowWidth = 1280;         // the window (or, headless, the screen cameras and UI lay out for)
  int windowHeight = 720;
  bool windowSizeGiven = false;   // without --window-size a window opens upright, sized to the screen
  std::string logLevel;           // --log-level: debug, info, warn or error; empty: see ChooseLogLevel
  bool help = false;
  std::optional<SavesCommand> saves;
  bool progress = false;          // not an option: a run that stands in for the window reports progress
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

// A value is never taken from what looks like another option ("--data-dir --headless" is refused), no
// number outside its range or not finite is taken, and nothing is sized by a value.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace frostpick
