// Steady-frame cost of animators and particle systems, with heap allocations per frame (must be 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/alloc_counter.h"
#include "engine/anim/animator.h"
#include "engine/anim/internal/animator_controller_file.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"

namespace {

// Measures how long one world frame takes with many animators or many particle systems, and how
// much it allocates. Each benchmark builds its objects, runs warm-up frames, reads the allocation
// counter, times bare RunFrame calls and passes the difference to Report. The paths in this
// controller must match the child names BM_Animators creates, and "OnHit" must match the operation
// HitCounter registers.
constexpr const char* kController = R"({
  "parameters": [{"name": "Running", "type": "bool"}],
  "clips": [
    {"name": "Run", "length": 0.4, "curves": [
      {"path": "Model", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0.1, 0]}, {"time": 0.4, "value": [0, 0, 0]}]}]},
    {"name": "Swing", "length": 0.8, "curves": [
      {"path": "Model/Pickaxe", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [90, 0, 0]}, {"time": 0.8, "value": [0, 0, 0]}]}],
     "events": [{"time": 0.45, "function": "OnHit"}]}],
  "layers": [
    {"name": "Base", "states": [{"name": "Idle"}, {"name": "Run", "clip": "Run"}],
     "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "mode": "if"}]}]},
    {"name": "Swing", "states": [{"name": "Swing", "clip": "Swing"}]}]
})";

class HitCounter : public engine::MonoBehaviour {
 public:
  int hits = 0;
  HitCounter() { RegisterOperation("OnHit", [this] { ++hits; }); }
};

void Report(benchmark::State& state, uint64_t allocations, int items) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // Rate and invert together turn frames times items into time per item, in seconds: 1000 frames
  // of 100 items in 0.01 s give 1e-7, or 100 ns.
  state.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * items,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Animators(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(std::make_unique<engine::ManualClock>());
  // Parsed once, outside the timed loop, and handed to every animator.
  auto controller = engine::ParseAnimatorController(kController, "bench");
  for (int i = 0; i < count; ++i) {
    auto& g = engine::GameObject::Create("Avatar");
    auto& model = engine::GameObject::Create("Model", &g.transform());
    engine::GameObject::Create("Pickaxe", &model.transform());
    g.AddComponent<HitCounter>();
    auto* a = g.AddComponent<engine::Animator>();
    a->SetController(controller);
    // Meets the condition for Idle to Run, so the Base layer plays a clip as well as the Swing
    // layer.
    a->SetBool("Running", true);
  }
  // 60 frames are 1 s, past the event at 0.45 s.
  for (int i = 0; i < 60; ++i) world.RunFrame(1.0 / 60.0);  // every event has fired once
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.RunFrame(1.0 / 60.0);
  // The difference is taken before Report runs, so what the counters map allocates is not counted.
  Report(state, bench::AllocationCount() - before, count);
}
BENCHMARK(BM_Animators)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ParticleSystems(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(std::make_unique<engine::ManualClock>());
  for (int i = 0; i < count; ++i) {
    auto& g = engine::GameObject::Create("Effect");
    // Kept off until every setting below is in place, so the system never runs with half of them.
    g.SetActive(false);
    auto* ps = g.AddComponent<engine::ParticleSystem>();
    ps->main.maxParticles = 200;
    ps->main.startLifetime = 1;
    ps->main.gravityModifier = 1;
    // At 100 births a second and a 1 s lifetime, about 100 particles stay alive, which leaves room
    // for bursts of 20 under the cap of 200.
    ps->emission.rateOverTime = 100;
    ps->emission.bursts = {{.time = 0, .count = 20, .cycles = 0, .interval = 0.5f}};
    ps->shape.type = engine::ParticleShapeType::Sphere;
    g.SetActive(true);
  }
  // 120 frames are 2 s, twice the particle lifetime, so the first particles have already died.
  for (int i = 0; i < 120; ++i) world.RunFrame(1.0 / 60.0);  // births and deaths balance
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.RunFrame(1.0 / 60.0);
  Report(state, bench::AllocationCount() - before, count);
}
BENCHMARK(BM_ParticleSystems)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
