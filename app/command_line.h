#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frostpick {

struct Options {
  bool headless = false;
  bool autoplay = false;
  std::optional<double> seconds;  // game seconds, then quit
  std::optional<long> frames;     // frames, then quit
  bool fixedDt = false;           // every frame advances game and real time by exactly 1/60 s
  std::optional<uint32_t> seed;   // the game's random generator; empty: see ChooseSeed
  std::string dataDir;            // empty: the platform's data directory
  bool resetProgress = false;
  std::string screenshot;         // window mode: PNG of the last frame
  std::string scene;              // start-up scene; empty: "Entry"
  int windowWidth = 1280;         // the window (or, headless, the screen cameras and UI lay out for)
  int windowHeight = 720;
  std::string logLevel;           // --log-level: debug, info, warn or error; empty: see ChooseLogLevel
  bool help = false;
  bool progress = false;          // not an option: a run that stands in for the window reports progress
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace frostpick
