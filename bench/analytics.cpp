// What posting one analytics message costs the frame: the bus, the adapter building its event (a fresh
// event id, the parameter map), the facade and the hand-over to the uploader's thread, which writes to
// the queue file meanwhile. Goal: under 5 µs per message; never a disk write or a wait on the frame.
// The log line the first publisher's facade writes per event is muted here (a terminal's speed is not
// the game's).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/mediator.h"
#include "game/publisher/analytics_sink.h"
#include "game/publisher/analytics_uploader.h"
#include "game/publisher/brantle_adapter.h"
#include "game/publisher/pelago_adapter.h"
#include "game/publisher/pub_sdk.h"

namespace {

using namespace frostpick;

struct Rig {
  engine::World world{std::make_unique<engine::ManualClock>()};
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("frostpick_bench_analytics_" + std::to_string(getpid()));
  std::unique_ptr<Publisher::AnalyticsUploader> uploader;
  Helpers::Mediator* bus = nullptr;

  Rig() {
    engine::Log::SetStderrMuted(true);
    std::filesystem::create_directories(dir);
    uploader = std::make_unique<Publisher::AnalyticsUploader>((dir / "analytics.sqlite").string(),
                                                              Publisher::UploaderOptions{}, nullptr);
    Publisher::AnalyticsSink::Install(uploader.get());
    bus = engine::GameObject::Create("Mediator").AddComponent<Helpers::Mediator>();
    engine::GameObject::Create("hub").AddComponent<Publisher::PubSDK>();
    auto& go = engine::GameObject::Create("Publisher");
    go.AddComponent<Publisher::Pelago::PelagoAdapter>();
    go.AddComponent<Publisher::Brantle::BrantleAdapter>();
    world.RunFrame(1.0 / 60);
  }
  ~Rig() {
    Publisher::AnalyticsSink::Install(nullptr);
    uploader.reset();
    std::filesystem::remove_all(dir);
    engine::Log::SetStderrMuted(false);
  }
};

void BM_PostLevelFinished(benchmark::State& state) {
  Rig rig;
  const Publisher::Brantle::Messages::LevelFinished message("3", "win", 95, 1200, 59, 41, 52);
  for (auto _ : state) rig.bus->Post(message);
  state.counters["queued"] = static_cast<double>(rig.uploader->Status().queued);
}
BENCHMARK(BM_PostLevelFinished);

void BM_PostPelagoLevelStart(benchmark::State& state) {
  Rig rig;
  const Publisher::Pelago::Messages::LevelStart message(3);
  for (auto _ : state) rig.bus->Post(message);
}
BENCHMARK(BM_PostPelagoLevelStart);

}  // namespace

BENCHMARK_MAIN();
