// The canvas UI's layout pass (RectLayout, run twice a frame) on the play scene mid-play: what a frame
// pays to keep every element at its anchors when, as in almost every frame, no size changed.
//
// BM_PlaySceneUiLayout: one pass over every canvas of the play scene, nothing resized. Goal: no walk of
// the canvases' trees when nothing changed (the figure follows what changed, not how much UI there
// is), allocs_per_pass = 0. BM_PlaySceneUiLayout/resized:1: the same with the screen's size changed
// before every pass (every element moves), for comparison.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/play_scene.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/ui/internal/rect_layout.h"
#include "game/autoplay/autoplayer.h"

namespace frostpick {
namespace {

void PlayIntoTheGame(engine::World& world) {
  Autoplay::Autoplayer player(world);
  for (int i = 0; i < 60 * 40; ++i) {
    player.BeforeFrame();
    world.RunFrame(1.0 / 60.0);
  }
}

void BM_PlaySceneUiLayout(benchmark::State& state) {
  const std::unique_ptr<engine::World> world = bench::LoadPlayScene();
  PlayIntoTheGame(*world);
  engine::RectLayout& layout = engine::RectLayout::Of(*world);
  const bool resize = state.range(0) != 0;
  int frame = 0;
  layout.Run();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    if (resize) engine::Screen::SetSize(1280 + (++frame % 2) * 64, 720);
    layout.Run();
  }
  state.counters["allocs_per_pass"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
  engine::Screen::SetSize(1280, 720);
}
BENCHMARK(BM_PlaySceneUiLayout)->ArgName("resized")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frostpick

BENCHMARK_MAIN();
