// Steady-frame cost of label binders copying unchanged texts, with heap allocations per frame (must be
// 0): short texts (the rucksack's counts) live inside std::string; longer ones (a site's
// "BUILD\n12345/20000") are written by their source into the string the binder keeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/buildings/building_generic_text_output.h"
#include "game/core/label_display_text.h"
#include "game/core/mediator.h"
#include "game/core/tm_label_display_text.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {
namespace {

// Both numbers are constant, so the text made from them stays the same from frame to frame.
// "BUILD\n12345/20000" has 17 characters, more than the 15 that libstdc++ keeps inside a
// std::string, so an extra copy of it there would show up as an allocation.
class SiteDouble : public engine::MonoBehaviour {
 public:
  int32_t resourceCost = 20000;
  int32_t ResourcesAdded() const { return 12345; }
};

void BM_LabelBinders(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(std::make_unique<engine::ManualClock>());
  engine::GameObject::Create("Mediator").AddComponent<Helpers::Mediator>();
  auto& rucksackObject = engine::GameObject::Create("Rucksack");
  auto* rucksack = rucksackObject.AddComponent<RucksackController>();
  auto& site = engine::GameObject::Create("Site");
  site.AddComponent<SiteDouble>();
  site.AddComponent<BuildingGenericTextOutputFor<SiteDouble>>();
  // Each round adds one label of each kind, and all labels of a kind share one source object.
  for (int i = 0; i < count; ++i) {
    auto* ice = engine::GameObject::Create("Ice").AddComponent<LabelDisplayText3>();
    ice->textSource = &rucksackObject;
    auto* progress = engine::GameObject::Create("Progress").AddComponent<TMLabelDisplayTextN>();
    progress->textSource = &site;
  }
  world.RunFrame(1.0 / 60.0);
  // The count changes before the measurement, and the ten frames after it let the labels take up
  // the new text, so the timed frames see only unchanged texts.
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 123456));
  for (int i = 0; i < 10; ++i) world.RunFrame(1.0 / 60.0);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.RunFrame(1.0 / 60.0);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
  // The whole frame's time is spread over 2 * count labels, so with an argument of 1 the frame's
  // fixed cost falls on just two.
  state.counters["ns_per_label"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The 0 case runs the sources without labels, a base to compare the others with.
BENCHMARK(BM_LabelBinders)->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frostpick

BENCHMARK_MAIN();
