// The play scene scaled N times (the benchmark's argument: 1, 3, 10, 30, 100) and played: N - 1 more copies of
// the level's ground, ice sources and building sites in a row beside it, and in each copy a stand-in miner (a source mined as often as the
// built-in player mines) and a stand-in collector (a "Player"-layer trigger that sweeps the copy's last
// mined source, so the pickups fly off as they do to the player). The built-in player plays the first
// copy. N times the sources, sites and pickups in flight; the stand-ins are behaviours, so their work
// is inside the frame like the game's own. What the player does stays where it is: a frame that costs
// more per copy is work that walks the whole level.
//
// BM_BigLevelFrame/N: frames timed one by one after a warm-up; the autoplayer's look at the scene is not
// timed. Goals: at 100 copies frame_us_median at most 167 µs (1 % of a 60 Hz frame) and frame_us_p99 at
// most 1 ms, a log-log slope of the median from 10 to 100 copies of at most 1.1; allocs_per_frame = 0 at
// every size (sqlite's own allocations when an autosave commits are not counted). 24 Dec 2026:
// 0 (it was 0.0033, 4 in 1,200 frames, before Bullet's free lists grew by doubling, the save store's
// texts kept room to grow and the goal framing made room for every roof; 0.22 before the label texts,
// menus, renderers, routines and events stopped allocating). What grows as a level is played has to be
// had before the measured frames: Bullet's tree nodes and proxies as completed buildings' blocks enter
// physics, a building's save record when it completes. bullet_list_bytes: what Bullet's free lists took
// (177 KB here, against 165 KB with the 64-block refills before; at most twice the peak of those blocks).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/big_level.h"
#include "bench/support/play_scene.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/world.h"
#include "engine/data/instantiate.h"
#include "engine/physics/internal/bullet_heap.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/autoplay/autoplayer.h"
#include "game/world/resources/resource_pickup.h"
#include "game/world/resources/resource_source.h"

namespace frostpick {
namespace {

void BM_BigLevelFrame(benchmark::State& state) {
  const std::unique_ptr<engine::World> world = bench::LoadPlayScene();
  bench::BuildBigLevel(static_cast<int>(state.range(0)));
  Autoplay::Autoplayer player(*world);
  for (int i = 0; i < 60 * 60; ++i) {  // into the middle of a game, every pool and list grown
    player.BeforeFrame();
    world->RunFrame(1.0 / 60.0);
  }
  constexpr int kFrames = 60 * 20;
  bench::FrameTimes times(kFrames);
  uint64_t allocations = 0;
  double inFlight = 0;
  std::vector<ResourcePickup*> pickups;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      player.BeforeFrame();
      const uint64_t before = bench::AllocationCount();
      times.Time([&] { world->RunFrame(1.0 / 60.0); });
      allocations += bench::AllocationCount() - before;
      if (i % 60 == 0) {
        engine::FindObjectsOfType(pickups);
        inFlight += static_cast<double>(pickups.size());
      }
    }
    state.SetIterationTime(times.Total() * 1e-6);
  }
  state.counters["frame_us_median"] = times.Percentile(0.5);
  state.counters["frame_us_p99"] = times.Percentile(0.99);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(times.count());
  state.counters["pickups_active"] = inFlight / (static_cast<double>(times.count()) / 60.0);
  state.counters["sources"] = static_cast<double>(engine::FindObjectsOfType<ResourceSource>().size());
  state.counters["bullet_list_bytes"] = static_cast<double>(engine::BulletHeapCountsSoFar().chunkBytes);
  state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Of(*world).bodyCount());
}
BENCHMARK(BM_BigLevelFrame)->Arg(1)->Arg(3)->Arg(10)->Arg(30)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace frostpick

BENCHMARK_MAIN();
