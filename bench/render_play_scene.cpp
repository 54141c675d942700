// The CPU side of drawing the play scene mid-play: scene extraction (components to the draw list) and
// building what the renderer sends (meshes grouped into instanced draws, the UI laid out into
// vertices), every frame of a played game. And the draw calls that frame takes, shadows included.
//
// BM_PlaySceneDrawList: Goals: at most 20 µs a frame (114 µs before meshes were batched), draw_calls at
// most 25, allocs_per_frame = 0. 24 Dec 2026: allocs_per_frame 0 (over some 33,000 draws), against
// 0.0009 (16 in 18,600) before the lists were sized from what the scene holds (every renderer, widget and
// text, shown or not) rather than grown as buildings complete, bursts fire and texts lengthen.
// BM_PlaySceneDrawList/N: the same with the level copied N times side by side (bench/support/big_level.h),
// the camera where the built-in player keeps it in the first copy. Goal: at 100 copies at most 3 times
// the figure at 1 (what is drawn follows what is on screen, not the level's size).
// list_bytes: what the kept lists take: 353 KB (about 126 KB grown on demand before; most of it is
// room for the 426 renderers of the level, two instances each, and for the UI's every text).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/big_level.h"
#include "bench/support/play_scene.h"
#include "engine/core/world.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/internal/camera_matrices.h"
#include "engine/gl/internal/draw_batches.h"
#include "engine/gl/internal/font_atlas.h"
#include "engine/gl/internal/ui_geometry.h"
#include "engine/gl/scene_extractor.h"
#include "game/autoplay/autoplayer.h"

namespace frostpick {
namespace {

using namespace engine::gl;

void BM_PlaySceneDrawList(benchmark::State& state) {
  std::string error;
  auto font = FontAtlas::Load(kDefaultFontPath, error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::unique_ptr<engine::World> world = bench::LoadPlayScene();
  bench::BuildBigLevel(static_cast<int>(state.range(0)));
  Autoplay::Autoplayer player(*world);
  SceneExtractor extractor;
  DrawList list;
  DrawBatches batches;
  UiGeometry ui;
  auto draw = [&] {
    extractor.Extract(*world, 1280, 720, list);
    batches.Build(list, ViewMatrix(list.camera.position, list.camera.rotation));
    ui.Build(list, *font, list.camera.position);
  };
  // Into the middle of a game, drawn every frame as the window does.
  for (int i = 0; i < 60 * 40; ++i) {
    player.BeforeFrame();
    world->RunFrame(1.0 / 60.0);
    draw();
  }
  uint64_t allocations = 0;
  int frame = 0;
  for (auto _ : state) {
    // The game moves on between draws (not timed), so what moved is what a real frame has moved.
    state.PauseTiming();
    if (frame++ % 4 == 0) {
      player.BeforeFrame();
      world->RunFrame(1.0 / 60.0);
    }
    state.ResumeTiming();
    const uint64_t before = bench::AllocationCount();
    draw();
    allocations += bench::AllocationCount() - before;
    benchmark::DoNotOptimize(ui.screen().data());
  }
  // As the renderer issues them: a draw per batch, one for the particles, one per UI run.
  const double calls = static_cast<double>(batches.opaque().size() + batches.shadowCasters().size() +
                                           batches.transparent().size() + ui.worldRuns().size() +
                                           ui.screenRuns().size()) +
                       (list.particles().empty() ? 0 : 1);
  // What the kept lists hold, in bytes (the extraction sizes them from the scene, not from the frame).
  auto bytes = [](const auto& v) { return static_cast<double>(v.capacity() * sizeof(v[0])); };
  state.counters["list_bytes"] = bytes(list.meshes()) + bytes(list.particles()) + bytes(list.ui()) +
                                 bytes(list.textBytes()) + bytes(batches.opaque()) + bytes(batches.shadowCasters()) +
                                 bytes(batches.transparent()) + bytes(batches.instances()) + bytes(ui.world()) +
                                 bytes(ui.screen()) + bytes(ui.worldRuns()) + bytes(ui.screenRuns());
  state.counters["draw_calls"] = calls;
  state.counters["meshes"] = static_cast<double>(list.meshes().size());
  state.counters["culled"] = static_cast<double>(extractor.stats().culled);
  state.counters["ui_items"] = static_cast<double>(list.ui().size());
  double inView = 0;
  for (const MeshDraw& m : list.meshes()) inView += m.inView ? 1 : 0;
  state.counters["in_view"] = inView;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaySceneDrawList)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frostpick

BENCHMARK_MAIN();
