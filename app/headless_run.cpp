#include "app/headless_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/play_stats.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/autoplay/autoplayer.h"

namespace frostpick {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
// A run with neither limit stops after this much game time, so a headless run always ends.
constexpr double kDefaultSeconds = 300.0;

// Progress on stderr: one line rewritten in place on a terminal, plain lines (less often) otherwise.
class ProgressLine {
 public:
  explicit ProgressLine(double totalSeconds) : total_(totalSeconds), terminal_(isatty(STDERR_FILENO) != 0) {}
  void Update(double gameSeconds, const PlayStats& stats) {
    const double every = terminal_ ? 0.5 : 30.0;
    if (gameSeconds < next_) return;
    next_ = gameSeconds + every;
    const std::string text = "frostpick: " + std::to_string(static_cast<int>(gameSeconds)) + " / " +
                             std::to_string(static_cast<int>(total_)) + " s · " + stats.ProgressText();
    if (terminal_) std::fprintf(stderr, "\r%s\x1b[K", text.c_str());
    else std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
  }
  void Finish() {
    if (terminal_) std::fputc('\n', stderr);
  }

 private:
  double total_;
  bool terminal_;
  double next_ = 0;
};

}  // namespace

int RunHeadless(const Options& options, RunSummary& summary) {
  std::unique_ptr<engine::Clock> clock;
  if (options.fixedDt) clock = std::make_unique<engine::ManualClock>();
  else clock = std::make_unique<engine::SteadyClock>();
  engine::World world(std::move(clock));
  // Cameras and the UI need a screen even without a window: the one a player would see.
  engine::Screen::SetSize(options.windowWidth, options.windowHeight);
  const uint32_t seed = PrepareGame(world, options);

  const std::string sceneName = StartSceneName(options);
  world.scenes().LoadScene(sceneName);
  if (!world.scenes().GetSceneByName(sceneName)) {
    engine::Log::Error("The game cannot start: scene '" + sceneName + "' could not be loaded");
    world.QuitNow();
    return 1;
  }

  PlayStats stats(world);
  std::optional<Autoplay::Autoplayer> autoplayer;
  if (options.autoplay) autoplayer.emplace(world);
  const double seconds = options.seconds.value_or(options.frames ? 0.0 : kDefaultSeconds);
  std::optional<ProgressLine> progress;
  if (options.progress) progress.emplace(seconds);

  std::vector<double> frameUs;
  frameUs.reserve(options.frames ? static_cast<size_t>(*options.frames) : static_cast<size_t>(seconds * 60 + 16));
  long frames = 0;
  while (!world.hasQuit() && !world.quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    if (!options.frames && world.time().time >= seconds) break;
    stats.Watch();
    if (autoplayer) autoplayer->BeforeFrame();
    auto t0 = std::chrono::steady_clock::now();
    if (options.fixedDt) world.RunFrame(kFixedFrame);
    else world.RunFrame();
    auto t1 = std::chrono::steady_clock::now();
    frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    ++frames;
    if (progress) progress->Update(world.time().time, stats);
  }
  if (progress) progress->Finish();

  summary.Set("frames", static_cast<long long>(frames));
  summary.Set("game_seconds", static_cast<double>(world.time().time));
  summary.Set("seed", static_cast<long long>(seed));
  stats.Fill(summary);
  world.QuitNow();  // the quit save
  summary.Set("saves", static_cast<long long>(stats.saves()));
  summary.Set("frame_us_median", Percentile(frameUs, 0.5));
  summary.Set("frame_us_p99", Percentile(frameUs, 0.99));
  return 0;
}

}  // namespace frostpick
