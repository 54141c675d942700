// Cost of advancing and starting float tweens, against the tweeny library doing the equivalent work.
// Ours also checks a weak target per tween, picks its clock and keeps ids; tweeny's value is written by
// the caller from step()'s result (no callback), which favours tweeny. N = 100 to 10,000 tweens.
// Goal: an update at most tweeny's cost per tween, allocs_per_frame = 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <tweeny/tweeny.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

class Target : public engine::Component {
 public:
  float value = 0;
};

std::vector<Target*> MakeTargets(int count = kTweens) {
  std::vector<Target*> targets;
  for (int i = 0; i < count; ++i) targets.push_back(engine::GameObject::Create("t").AddComponent<Target>());
  return targets;
}

engine::Tween StartOn(Target& t, float duration) {
  return engine::Tween::To(t, [&t] { return t.value; }, [&t](float v) { t.value = v; }, 1.0f, duration);
}

void PerTween(benchmark::State& state, const char* name, int count = kTweens) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PerIteration(benchmark::State& state, const char* name, uint64_t count, double per = 1) {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(count) / (static_cast<double>(state.iterations()) * per));
}

// One frame of N running float tweens (default ease, game clock, each on its own object).
void BM_Tweens_UpdateFloat(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(std::make_unique<engine::ManualClock>());
  std::vector<Target*> targets = MakeTargets(count);
  for (Target* t : targets) StartOn(*t, 1e7f);
  for (int i = 0; i < 3; ++i) world.RunFrame(kFrame);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.RunFrame(kFrame);
  PerIteration(state, "allocs_per_frame", bench::AllocationCount() - before);
  PerTween(state, "ns_per_tween_update", count);
  benchmark::DoNotOptimize(targets[0]->value);
}
BENCHMARK(BM_Tweens_UpdateFloat)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// tweeny stepping N equivalent float tweens (out-quad) by one 16 ms frame each, writing the same
// component fields.
void BM_Tweeny_StepFloat(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(std::make_unique<engine::ManualClock>());
  std::vector<Target*> targets = MakeTargets(count);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    tweens.push_back(tweeny::from(0.0f).to(1.0f).during(60000).via(tweeny::easing::quadraticOut));
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) targets[static_cast<size_t>(i)]->value = tweens[static_cast<size_t>(i)].step(16);
    benchmark::ClobberMemory();
  }
  PerIteration(state, "allocs_per_frame", bench::AllocationCount() - before);
  PerTween(state, "ns_per_tween_update", count);
  benchmark::DoNotOptimize(targets[0]->value);
}
BENCHMARK(BM_Tweeny_StepFloat)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting 10,000 tweens (with an id, as game code does) on a warm pool; the frame that finishes them
// is not timed but its allocations are counted.
void BM_Tweens_Start(benchmark::State& state) {
  engine::World world(std::make_unique<engine::ManualClock>());
  std::vector<Target*> targets = MakeTargets();
  auto startAll = [&] {
    for (Target* t : targets) StartOn(*t, 0.001f).SetId("bench");
  };
  startAll();
  world.RunFrame(kFrame);
  uint64_t startAllocs = 0, frameAllocs = 0;
  for (auto _ : state) {
    const uint64_t a = bench::AllocationCount();
    startAll();
    startAllocs += bench::AllocationCount() - a;
    state.PauseTiming();
    const uint64_t b = bench::AllocationCount();
    world.RunFrame(kFrame);
    frameAllocs += bench::AllocationCount() - b;
    state.ResumeTiming();
  }
  PerIteration(state, "allocs_per_start", startAllocs, kTweens);
  PerIteration(state, "allocs_per_finishing_frame", frameAllocs);
  PerTween(state, "ns_per_start");
}
BENCHMARK(BM_Tweens_Start)->Unit(benchmark::kMicrosecond);

void BM_Tweeny_Start(benchmark::State& state) {
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  uint64_t allocs = 0;
  for (auto _ : state) {
    const uint64_t a = bench::AllocationCount();
    for (int i = 0; i < kTweens; ++i)
      tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1).via(tweeny::easing::quadraticOut));
    allocs += bench::AllocationCount() - a;
    state.PauseTiming();
    tweens.clear();
    state.ResumeTiming();
  }
  PerIteration(state, "allocs_per_start", allocs, kTweens);
  PerTween(state, "ns_per_start");
}
BENCHMARK(BM_Tweeny_Start)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
