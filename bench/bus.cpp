// Cost of one Post on the game's bus against two peers with the same callbacks: a plain loop over a
// vector of std::function (the floor) and Boost.Signals2 (a general-purpose signal library).
// Goal: ours within 2x the plain loop, at most a quarter of Signals2, and no heap allocation per Post.
//
// Repetitions: on this shared machine the cost of a memory-bound loop like these doubles for spells of
// seconds to tens of seconds (other work on the same caches), whichever peer happens to run then. Run
// one after the other, once each, the peers were compared across those spells: the same code measured
// 25 us or 57 us. So every benchmark runs 7 times, the repetitions of all peers shuffled together in
// time, and the entry under a benchmark's own name in the JSON output (what scripts/bench reads) is its
// fastest repetition, with the most allocations any repetition made: the outside work only ever adds
// time, and a median falls on either side of a two-level spread. The command line may override the
// repetitions, the interleaving and the time per repetition.
//
// Figures at 10,000 receivers, 15-core machine shared with other builds, 24 Dec 2026, in us.
// `bench_bus --benchmark_filter=10000 --benchmark_repetitions=5`, three runs, each repetition:
//   before (old bus, peers one after the other): ours 65 57 61 42 35 | 32 35 40 34 46 | 31 31 31 31 35;
//     plain 35 30 34 29 29 | 34 36 37 35 43 | 29 28 29 29 29; Signals2 131 to 147.
//   after (this bus, interleaved): ours 29 29 29 29 27 | 26 26 30 28 28 | 26 30 31 31 26;
//     plain 26 to 33; Signals2 111 to 125 (in an earlier sitting single repetitions of every peer
//     hit a spell: ours 54, plain 51 and 54, Signals2 191 and 242).
// The goal's figures (the JSON entry, best of 7), two sittings, 9 runs of each bus:
//   old bus, member-pointer form: 0.92-1.24x plain, 0.242-0.271x Signals2 (missed in 5 of 9);
//   this bus: 0.83-1.08x plain, 0.202-0.241x Signals2; fixed-method form 0.81-0.94x, 0.133-0.145x.
// At one receiver (the lone-subscriber path) 2.1 ns, 1.2x plain (old bus 2.4 ns).
// What did it: calling a run of same-kind receivers behind one indirect call (-12% in the member-pointer
// form, -35% in the fixed one, where the method inlines) and asking for receivers 16 ahead (-10% in the
// fixed form). Packing a registration from 64 to 24 bytes gained nothing measurable alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/world.h"
#include "game/core/mediator.h"

namespace {

using frostpick::Helpers::Mediator;
using frostpick::Helpers::MediatorCallback;

struct Ping : frostpick::Helpers::Message {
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

double Best(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void ReportPerPost(benchmark::State& state, uint64_t allocationsBefore) {
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_post"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// The second argument is how the receiver's operation is reached, the same for every peer:
//   0: through a stored pointer to member — the bus's MediatorCallback(receiver, &Class::Method), and a
//      functor holding (receiver, pointer to member) for the peers: two indirect calls per callback;
//   1: fixed at compile time — the bus's MediatorCallback::Of<&Class::Method>, and a lambda calling the
//      method for the peers: one indirect call per callback, the method inlined behind it.
// On top of that the bus checks each receiver is still alive (it holds them weakly) and Signals2 locks
// and checks each connection; the plain loop checks nothing.
enum CallForm : int64_t { kMemberPointer = 0, kFixedMethod = 1 };
const std::vector<std::vector<int64_t>> kShapes = {{1, 10, 100, 1000, 10000}, {kMemberPointer, kFixedMethod}};

struct MemberPointerCall {
  Listener* listener;
  void (Listener::*method)(const Ping&);
  void operator()(const Ping& p) const { (listener->*method)(p); }
};

template <class Sink>
void ConnectAll(const benchmark::State& state, const Scene& scene, Sink&& connect) {
  for (Listener* l : scene.listeners) {
    if (state.range(1) == kMemberPointer) connect(MemberPointerCall{l, &Listener::OnPing});
    else connect([l](const Ping& p) { l->OnPing(p); });
  }
}

void BM_Bus_Mediator(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  Mediator* bus = engine::GameObject::Create("Mediator").AddComponent<Mediator>();
  for (Listener* l : scene.listeners)
    bus->Subscribe(state.range(1) == kFixedMethod ? MediatorCallback<Ping>::Of<&Listener::OnPing>(l)
                                                  : MediatorCallback<Ping>(l, &Listener::OnPing));
  Ping ping;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    bus->Post(ping);
    benchmark::ClobberMemory();
  }
  ReportPerPost(state, before);
}
BENCHMARK(BM_Bus_Mediator)->ArgsProduct(kShapes)->ComputeStatistics("best", Best);

void BM_Bus_plain_function_vector(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  std::vector<std::function<void(const Ping&)>> callbacks;
  ConnectAll(state, scene, [&](auto&& fn) { callbacks.emplace_back(std::move(fn)); });
  Ping ping;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& c : callbacks) c(ping);
    benchmark::ClobberMemory();
  }
  ReportPerPost(state, before);
}
BENCHMARK(BM_Bus_plain_function_vector)->ArgsProduct(kShapes)->ComputeStatistics("best", Best);

void BM_Bus_signals2(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  boost::signals2::signal<void(const Ping&)> signal;
  ConnectAll(state, scene, [&](auto&& fn) { signal.connect(std::move(fn)); });
  Ping ping;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    signal(ping);
    benchmark::ClobberMemory();
  }
  ReportPerPost(state, before);
}
BENCHMARK(BM_Bus_signals2)->ArgsProduct(kShapes)->ComputeStatistics("best", Best);

// The file output (what scripts/bench reads): each benchmark's repetitions folded into one entry under
// its own name, the fastest repetition's time with the most allocations any repetition made. The
// aggregates follow under their own names (_mean, _median, _best...).
class BestRepetitionFile : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override {
    json_.SetOutputStream(&GetOutputStream());
    json_.SetErrorStream(&GetErrorStream());
    return json_.ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    if (runs.size() < 2 || runs.front().run_type != Run::RT_Iteration) return json_.ReportRuns(runs);
    auto faster = [](const Run& a, const Run& b) { return a.GetAdjustedRealTime() < b.GetAdjustedRealTime(); };
    Run folded = *std::min_element(runs.begin(), runs.end(), faster);
    folded.repetition_index = Run::no_repetition_index;
    for (const Run& r : runs)
      for (const auto& [name, counter] : r.counters)
        if (name.starts_with("allocs")) folded.counters[name].value = std::max(folded.counters[name].value, counter.value);
    json_.ReportRuns({folded});
  }
  void Finalize() override { json_.Finalize(); }

 private:
  benchmark::JSONReporter json_;
};

bool Given(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with(flag)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Defaults the command line may override: the repetitions, interleaved, and a shorter run for each.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=7", interleave = "--benchmark_enable_random_interleaving=true",
              minTime = "--benchmark_min_time=0.1";
  if (!Given(argc, argv, "--benchmark_repetitions=")) args.push_back(repetitions.data());
  if (!Given(argc, argv, "--benchmark_enable_random_interleaving")) args.push_back(interleave.data());
  if (!Given(argc, argv, "--benchmark_min_time=")) args.push_back(minTime.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  const bool jsonFile = Given(argc, argv, "--benchmark_out=") &&
                        (!Given(argc, argv, "--benchmark_out_format=") || Given(argc, argv, "--benchmark_out_format=json"));
  BestRepetitionFile file;
  benchmark::RunSpecifiedBenchmarks(nullptr, jsonFile ? &file : nullptr);
  benchmark::Shutdown();
  return 0;
}
