#include "app/headless_run.h"

#include "app/game_setup.h"
#include "app/run_loop.h"
#include "engine/core/application.h"
#include "engine/core/world.h"

namespace frostpick {
namespace {

// A run with neither limit stops after this much game time, so a headless run always ends.
constexpr double kDefaultSeconds = 300.0;

}  // namespace

int RunHeadless(const Options& options, RunSummary& summary) {
  engine::World world(MakeClock(options));
  // Cameras and the UI need a screen even without a window: the one a player would see.
  engine::Screen::SetSize(options.windowWidth, options.windowHeight);
  const uint32_t seed = PrepareGame(world, options);
  if (!LoadStartScene(world, StartSceneName(options), "The game cannot start")) return 1;

  FrameHost nothingToShowOn;
  RunLimits limits{.frames = options.frames, .seconds = options.seconds};
  if (!limits.frames && !limits.seconds) limits.seconds = kDefaultSeconds;
  RunLoop loop(world, options, limits, nothingToShowOn);
  loop.Run();
  loop.Finish(summary, seed);
  return loop.exitCode();
}

}  // namespace frostpick
