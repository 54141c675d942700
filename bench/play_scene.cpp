// Whole frames of the play scene (content/scenes/Game.json). The headless goal: a median frame under 1%
// of a 60 Hz frame (167 µs). The bar for allocations: a steady frame allocates nothing on the heap
// (counted: global operator new and the physics engine's own blocks), since pickups, effects and tweens
// are pooled, physics bodies keep their parts while switched off, lookups fill kept storage and saves
// write into kept buffers.
//
// BM_PlaySceneFrame: the built-in player at work (mining, pickups flying, construction) from the middle
// of a game. Only the game's frame is timed (manual time): the autoplayer's look at the scene before
// each frame is timed apart (autoplay_us, goal: at most 10 % of the frame it drives). What it still
// allocates, now and then: a kept buffer growing, and sqlite's own work when an autosave commits changed
// records (sqlite's mallocs are not counted here; bench_save counts them).
// BM_PlaySceneIdleFrame: the same scene with nobody touching the pointer, after a warm-up, autosave
// stopped; it must report allocs_per_frame = 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/play_scene.h"
#include "engine/core/find.h"
#include "engine/core/world.h"
#include "game/autoplay/autoplayer.h"
#include "game/persistence/save_controller.h"

namespace frostpick {
namespace {

std::unique_ptr<engine::World> PlayScene() { return bench::LoadPlayScene(); }

void BM_PlaySceneFrame(benchmark::State& state) {
  const std::unique_ptr<engine::World> world = PlayScene();
  Autoplay::Autoplayer player(*world);
  // Into the middle of a game: sources part mined, a building under way.
  for (int i = 0; i < 60 * 40; ++i) {
    player.BeforeFrame();
    world->RunFrame(1.0 / 60.0);
  }
  using Clock = std::chrono::steady_clock;
  double autoplay = 0, frames = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    player.BeforeFrame();
    const Clock::time_point steered = Clock::now();
    const uint64_t before = bench::AllocationCount();
    world->RunFrame(1.0 / 60.0);
    allocations += bench::AllocationCount() - before;
    const double frame = std::chrono::duration<double>(Clock::now() - steered).count();
    state.SetIterationTime(frame);
    frames += frame;
    autoplay += std::chrono::duration<double>(steered - start).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / n);
  state.counters["autoplay_us"] = autoplay / n * 1e6;
  state.counters["autoplay_share"] = autoplay / frames;
}
BENCHMARK(BM_PlaySceneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlaySceneIdleFrame(benchmark::State& state) {
  const std::unique_ptr<engine::World> world = PlayScene();
  // Warm-up: everything has started, the sources have filled, the first lists have grown.
  for (int i = 0; i < 60 * 5; ++i) world->RunFrame(1.0 / 60.0);
  if (auto* saves = engine::FindObjectOfType<frostpick::Persistence::SaveController>()) {
    saves->autosave = false;
    saves->StopAllCoroutines();
  }
  world->RunFrame(1.0 / 60.0);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world->RunFrame(1.0 / 60.0);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaySceneIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frostpick

BENCHMARK_MAIN();
