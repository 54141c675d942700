// The CPU side of drawing a frame: filling a reused draw list and laying out its UI (text and quads)
// into vertices. A steady frame must not touch the heap.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/internal/font_atlas.h"
#include "engine/gl/internal/ui_geometry.h"

namespace {

using namespace engine;
using namespace engine::gl;

constexpr int kMeshes = 500, kParticles = 1000, kLabels = 40;

// Clearing and refilling with the same counts keeps each frame's demand on the list identical, so
// capacity grown in the warm-up frames should be enough for the measured ones.
void FillFrame(DrawList& list, const MeshData& mesh, const char (*labels)[32]) {
  list.clear();
  // The second field cycles through 1 to 20, so the 500 meshes share 20 values, 25 meshes to each.
  for (int i = 0; i < kMeshes; ++i) list.AddMesh({&mesh, static_cast<uint64_t>(i % 20 + 1), 1, Matrix4x4(1.0f), {}, true});
  for (int i = 0; i < kParticles; ++i) list.AddParticle({Vector3(static_cast<float>(i), 0, 0), 0.1f, {}});
  for (int i = 0; i < kLabels; ++i) {
    Vector2 at(static_cast<float>(i * 20), 300);
    list.AddScreenQuad(at, {180, 40}, {0, 0, 0, 0.8f}, 0);
    list.AddScreenText(labels[i], at, 24, {1, 1, 1, 1}, 1);
    list.AddWorldText(Matrix4x4(1.0f), labels[i], {0, 0}, 40, {1, 1, 1, 1}, 1);
  }
}

void BM_DrawList_FillAndLayout(benchmark::State& state) {
  std::string error;
  auto font = FontAtlas::Load(kDefaultFontPath, error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  MeshData mesh;
  char labels[kLabels][32];
  // The longest label, at i = 39, is "Ice 273\nGold 117": 16 characters and the terminator, well
  // within the 32 bytes.
  for (int i = 0; i < kLabels; ++i) std::snprintf(labels[i], sizeof labels[i], "Ice %d\nGold %d", i * 7, i * 3);
  DrawList list;
  UiGeometry ui;
  for (int i = 0; i < 3; ++i) {  // first frames grow the buffers
    FillFrame(list, mesh, labels);
    ui.Build(list, *font, Vector3(0.0f));
  }
  // Read only after the warm-up, so the buffers' first growth is not charged to the steady frames.
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    FillFrame(list, mesh, labels);
    ui.Build(list, *font, Vector3(0.0f));
    benchmark::DoNotOptimize(ui.screen().data());
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
  // Taken once after the loop, this describes the geometry as the last Build left it, not a sum
  // over iterations.
  state.counters["ui_vertices"] = static_cast<double>(ui.screen().size() + ui.world().size());
}
BENCHMARK(BM_DrawList_FillAndLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
