#include "app/headless_run.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/world.h"

namespace frostpick {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
// A run with neither limit stops after this much game time, so a headless run always ends.
constexpr double kDefaultSeconds = 300.0;

}  // namespace

int RunHeadless(const Options& options, RunSummary& summary) {
  std::unique_ptr<engine::Clock> clock;
  if (options.fixedDt) clock = std::make_unique<engine::ManualClock>();
  else clock = std::make_unique<engine::SteadyClock>();
  engine::World world(std::move(clock));
  if (!options.dataDir.empty()) world.persistentDataPath = options.dataDir;

  const double seconds = options.seconds.value_or(options.frames ? 0.0 : kDefaultSeconds);
  std::vector<double> frameUs;
  long frames = 0;
  while (!world.hasQuit()) {
    if (options.frames && frames >= *options.frames) break;
    if (!options.frames && world.time().time >= seconds) break;
    auto t0 = std::chrono::steady_clock::now();
    if (options.fixedDt) world.RunFrame(kFixedFrame);
    else world.RunFrame();
    auto t1 = std::chrono::steady_clock::now();
    frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    ++frames;
  }
  world.QuitNow();

  summary.Set("frames", static_cast<long long>(frames));
  summary.Set("game_seconds", world.time().time);
  summary.Set("frame_us_median", Percentile(frameUs, 0.5));
  summary.Set("frame_us_p99", Percentile(frameUs, 0.99));
  return 0;
}

}  // namespace frostpick
