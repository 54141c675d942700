// GetComponent<T> on an object of a few components, as game code calls it: the wanted component among
// others, looked up by its concrete type, by a base and by an interface (a cross-cast), and a miss.
// Peer: reading a pointer out of a plain vector by index (the floor of any look-up).
// Goal: a look-up at most 3 ns (the worst of concrete, interface and miss, the wanted one 4th of 4).
// Measured on the shared 15-core build machine at load 7-11, three runs: worst 2.38 / 2.35 / 2.40 ns
// (peer 0.61-0.65 ns); the previous walk (type ids behind a vector, a bounds check and two compares per
// component, called out of line) measured 5.9 / 5.5 / 5.2 ns in the same window, 3.83 ns idle.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"

namespace {

struct Interface {
  virtual ~Interface() = default;
  virtual int Value() const = 0;
};
class Wanted : public engine::MonoBehaviour, public Interface {
 public:
  int Value() const override { return 1; }
};
class Other : public engine::MonoBehaviour {};

constexpr int kObjects = 256;

struct Scene {
  engine::World world{std::make_unique<engine::ManualClock>()};
  std::vector<engine::GameObject*> objects;
  Scene() {
    for (int i = 0; i < kObjects; ++i) {
      engine::GameObject& g = engine::GameObject::Create("g");
      g.AddComponent<engine::MeshFilter>();
      g.AddComponent<engine::MeshRenderer>();
      g.AddComponent<Other>();
      g.AddComponent<Wanted>();
      objects.push_back(&g);
    }
  }
};

template <class T>
void Lookup(benchmark::State& state) {
  Scene scene;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.objects[i]->GetComponent<T>());
    i = (i + 1) % kObjects;
  }
  state.counters["ns_per_lookup"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GetComponent_Concrete(benchmark::State& state) { Lookup<Wanted>(state); }
BENCHMARK(BM_GetComponent_Concrete);
void BM_GetComponent_Base(benchmark::State& state) { Lookup<engine::Renderer>(state); }
BENCHMARK(BM_GetComponent_Base);
void BM_GetComponent_Interface(benchmark::State& state) { Lookup<Interface>(state); }
BENCHMARK(BM_GetComponent_Interface);
void BM_GetComponent_Miss(benchmark::State& state) { Lookup<engine::RectTransform>(state); }
BENCHMARK(BM_GetComponent_Miss);

// The peer: the same pointers, fetched from a vector by index.
void BM_PlainVectorIndex(benchmark::State& state) {
  Scene scene;
  std::vector<Wanted*> wanted;
  for (engine::GameObject* g : scene.objects) wanted.push_back(g->GetComponent<Wanted>());
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(wanted[i]);
    i = (i + 1) % kObjects;
  }
  state.counters["ns_per_lookup"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVectorIndex);

}  // namespace

BENCHMARK_MAIN();
