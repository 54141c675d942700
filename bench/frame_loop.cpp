// Cost of the frame loop's per-frame step over N behaviours (100 to 10,000), against a plain loop of
// virtual calls over the same objects. Goal: at most 2x the plain loop, allocs_per_frame = 0.
//
// BM_FrameLoop_RoutinePerFrame: ten behaviours each start a short routine every frame (it waits a frame
// and a tenth of a second, then ends), as building sites start their deliveries at each visit. Goal:
// allocs_per_frame = 0 once warm (ended routines' frames are kept for the next ones).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/world.h"
#include "engine/routine/routine.h"

namespace {


class EmptyStep : public engine::MonoBehaviour {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameLoop_Behaviours(benchmark::State& state) {
  const int kBehaviours = static_cast<int>(state.range(0));
  engine::World world(std::make_unique<engine::ManualClock>());
  for (int i = 0; i < kBehaviours; ++i) engine::GameObject::Create("b").AddComponent<EmptyStep>();
  for (int i = 0; i < 3; ++i) world.RunFrame(1.0 / 60.0);  // starts and first-frame growth
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.RunFrame(1.0 / 60.0);
  uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["ns_per_behaviour_step"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBehaviours, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop_Behaviours)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same behaviour objects, stepped by a plain loop of virtual calls: the floor for any scheduler.
void BM_FrameLoop_PlainVirtualLoop(benchmark::State& state) {
  const int kBehaviours = static_cast<int>(state.range(0));
  engine::World world(std::make_unique<engine::ManualClock>());
  std::vector<engine::MonoBehaviour*> objects;
  for (int i = 0; i < kBehaviours; ++i) objects.push_back(engine::GameObject::Create("b").AddComponent<EmptyStep>());
  for (auto _ : state)
    for (engine::MonoBehaviour* o : objects) o->Update();
  state.counters["ns_per_behaviour_step"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBehaviours, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop_PlainVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Visitor : public engine::MonoBehaviour {
 public:
  void Update() override { StartCoroutine(Deliver()); }

 private:
  engine::Routine Deliver() {
    co_await engine::NextFrame{};
    co_await engine::WaitForSeconds(0.1);
  }
};

void BM_FrameLoop_RoutinePerFrame(benchmark::State& state) {
  engine::World world(std::make_unique<engine::ManualClock>());
  for (int i = 0; i < 10; ++i) engine::GameObject::Create("site").AddComponent<Visitor>();
  for (int i = 0; i < 60; ++i) world.RunFrame(1.0 / 60.0);  // as many routines alive as there will be
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.RunFrame(1.0 / 60.0);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameLoop_RoutinePerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
