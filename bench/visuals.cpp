// Procedural visuals: ear clipping of outlines of 10 to 1,000 points, and the mesh warp of 1k to 100k
// vertices by 4 to 64 control points through a world frame (the deformer's per-frame step).
//
//   build/release/bench/bench_visuals
//
// Growth: a convex ring and a comb both clip in about n² (every ear test scans the remaining points and
// an ear is found within a few tries); the cubic bound needs outlines whose ears all come last. The warp
// is linear in vertices × points (items_per_second stays flat across the table) and allocates nothing per
// frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/polygon_triangulation.h"
#include "game/effects/warp_point_deform.h"

namespace {

std::vector<engine::Vector2> Ring(int n) {
  std::vector<engine::Vector2> p;
  for (int i = 0; i < n; ++i) {
    const float a = static_cast<float>(i) * 6.2831855f / static_cast<float>(n);
    p.push_back({std::sin(a), std::cos(a)});
  }
  return p;
}

// Teeth along the bottom, a straight back on top: reflex corners everywhere.
std::vector<engine::Vector2> Comb(int n) {
  std::vector<engine::Vector2> p;
  const int teeth = std::max(1, (n - 2) / 2);
  for (int i = 0; i < teeth; ++i) {
    p.push_back({static_cast<float>(i), 0});
    p.push_back({static_cast<float>(i) + 0.5f, -1});
  }
  p.push_back({static_cast<float>(teeth), 1});
  p.push_back({0, 1});
  return p;
}

template <std::vector<engine::Vector2> (*Make)(int)>
void BM_Triangulate(benchmark::State& state) {
  const auto points = Make(static_cast<int>(state.range(0)));
  std::vector<int> out, ring;
  engine::TriangulatePolygon(points, out, ring);  // warm the buffers
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::TriangulatePolygon(points, out, ring);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocs_per_call"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["triangles"] = static_cast<double>(out.size() / 3);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Triangulate<Ring>)->RangeMultiplier(10)->Range(10, 1000)->Arg(300)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Triangulate<Comb>)->RangeMultiplier(10)->Range(10, 1000)->Arg(300)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_Warp(benchmark::State& state) {
  const int vertices = static_cast<int>(state.range(0));
  const int points = static_cast<int>(state.range(1));
  engine::World world(std::make_unique<engine::ManualClock>());
  engine::GameObject& sheet = engine::GameObject::Create("Sheet");
  auto* filter = sheet.AddComponent<engine::MeshFilter>();
  auto mesh = std::make_shared<engine::Mesh>("sheet");
  std::vector<engine::Vector3> v(static_cast<size_t>(vertices));
  const int side = static_cast<int>(std::sqrt(static_cast<double>(vertices)));
  for (int i = 0; i < vertices; ++i) v[static_cast<size_t>(i)] = {static_cast<float>(i % side), static_cast<float>(i / side), 0};
  mesh->SetVertices(v);
  filter->SetMesh(mesh);
  engine::GameObject& warp = engine::GameObject::Create("Warp");
  auto* deform = warp.AddComponent<frostpick::WarpPointDeform>();
  deform->target.Reset(filter);
  std::vector<engine::Transform*> handles;
  for (int j = 0; j < points; ++j) {
    engine::GameObject& p = engine::GameObject::Create("Point", &warp.transform());
    p.transform().SetPosition({static_cast<float>(j * 7 % side), static_cast<float>(j * 13 % side), 0.5f});
    handles.push_back(&p.transform());
  }
  deform->CalculateWeights();
  deform->DeformMesh();
  float t = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    t += 0.01f;
    handles[0]->SetPosition({std::sin(t), std::cos(t), 0.5f});
    deform->DeformMesh();
    benchmark::DoNotOptimize(mesh->vertices().data());
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * vertices * points);  // multiply-adds
  state.SetComplexityN(static_cast<int64_t>(vertices) * points);
}
BENCHMARK(BM_Warp)
    ->ArgsProduct({{1000, 10000, 100000}, {4, 16, 64}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
