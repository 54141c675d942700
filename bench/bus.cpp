// Cost of one Post on the game's bus against two peers with the same callbacks: a plain loop over a
// vector of std::function (the floor) and Boost.Signals2 (a general-purpose signal library).
// Goal: ours within 2x the plain loop, at most a quarter of Signals2, and no heap allocation per Post.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/world.h"
#include "game/core/mediator.h"

namespace {

using Kelvo::Helpers::Mediator;
using Kelvo::Helpers::MediatorCallback;

struct Ping : Kelvo::Helpers::Message {
  int value = 1;
};

// The receivers are components, as the game's subscribers are: the bus holds them weakly.
class Listener : public engine::MonoBehaviour {
 public:
  long long sum = 0;
  void OnPing(const Ping& p) { sum += p.value; }
};

struct Scene {
  engine::World world{std::make_unique<engine::ManualClock>()};
  std::vector<Listener*> listeners;
  explicit Scene(int count) {
    for (int i = 0; i < count; ++i) listeners.push_back(engine::GameObject::Create("l").AddComponent<Listener>());
  }
};

void ReportPerPost(benchmark::State& state, uint64_t allocationsBefore) {
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_post"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_Bus_Mediator(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  Mediator* bus = engine::GameObject::Create("Mediator").AddComponent<Mediator>();
  for (Listener* l : scene.listeners) bus->Subscribe(state.range(1) ? MediatorCallback<Ping>::Of<&Listener::OnPing>(l) : MediatorCallback<Ping>(l, &Listener::OnPing));
  Ping ping;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    bus->Post(ping);
    benchmark::ClobberMemory();
  }
  ReportPerPost(state, before);
}
BENCHMARK(BM_Bus_Mediator)->ArgsProduct({{1, 10, 100}, {0, 1}});

void BM_Bus_plain_function_vector(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  std::vector<std::function<void(const Ping&)>> callbacks;
  for (Listener* l : scene.listeners) callbacks.emplace_back([l](const Ping& p) { l->OnPing(p); });
  Ping ping;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& c : callbacks) c(ping);
    benchmark::ClobberMemory();
  }
  ReportPerPost(state, before);
}
BENCHMARK(BM_Bus_plain_function_vector)->Arg(1)->Arg(10)->Arg(100);

void BM_Bus_signals2(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  boost::signals2::signal<void(const Ping&)> signal;
  for (Listener* l : scene.listeners) signal.connect([l](const Ping& p) { l->OnPing(p); });
  Ping ping;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    signal(ping);
    benchmark::ClobberMemory();
  }
  ReportPerPost(state, before);
}
BENCHMARK(BM_Bus_signals2)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
