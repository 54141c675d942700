// Whole frames of the play scene (content/scenes/Game.json) with the built-in player at work: mining,
// pickups flying, construction. The headless goal: a median frame under 1% of a 60 Hz frame (167 µs).
// Allocations per frame are reported, not required to be zero: pickups are made and destroyed as the
// game is played.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/alloc_counter.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/world_preferences.h"
#include "game/autoplay/autoplayer.h"
#include "game/effects/synthesised_clips.h"

namespace {

void BM_PlaySceneFrame(benchmark::State& state) {
  engine::World world(std::make_unique<engine::ManualClock>());
  world.Subsystem<engine::WorldPreferences>().Open(":memory:");
  engine::Screen::SetSize(1280, 720);
  Kelvo::RegisterSynthesisedClips();
  engine::InstallContent(world);
  world.scenes().LoadScene("Game");
  Autoplay::Autoplayer player(world);
  auto frame = [&] {
    player.BeforeFrame();
    world.RunFrame(1.0 / 60.0);
  };
  // Into the middle of a game: sources part mined, a building under way.
  for (int i = 0; i < 60 * 40; ++i) frame();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
