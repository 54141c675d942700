// One autosave of the play scene (content/scenes/Game.json) from the middle of a game: SaveGame (every
// state object's record built, logged and handed to the store) and the commit at the end of its frame.
//
// allocs_per_save counts global operator new; sqlite_mallocs_per_save counts SQLite's own allocations
// (its malloc hooks, SQLITE_CONFIG_MALLOC, set before the library starts). The log's stderr output is
// muted so the figures don't depend on the terminal; the records are still formatted and sent to sinks.
//
// BM_Save_Unchanged: nothing happened since the last save (the player idles, the game is paused).
// BM_Save_OneRecordChanged: the rucksack's contents change between saves, the other records don't.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/data/content_directory.h"
#include "engine/prefs/internal/world_preferences.h"
#include "engine/prefs/player_prefs.h"
#include "game/autoplay/autoplayer.h"
#include "game/effects/synthesised_clips.h"
#include "game/game_components.h"
#include "game/persistence/save_controller.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {
namespace {

std::atomic<uint64_t> g_sqliteMallocs{0};
sqlite3_mem_methods g_sqliteDefault{};

void* CountedMalloc(int size) {
  g_sqliteMallocs.fetch_add(1, std::memory_order_relaxed);
  return g_sqliteDefault.xMalloc(size);
}
void* CountedRealloc(void* p, int size) {
  g_sqliteMallocs.fetch_add(1, std::memory_order_relaxed);
  return g_sqliteDefault.xRealloc(p, size);
}

// Must run before anything opens a database.
void CountSqliteMallocs() {
  sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteDefault);
  sqlite3_mem_methods counted = g_sqliteDefault;
  counted.xMalloc = CountedMalloc;
  counted.xRealloc = CountedRealloc;
  sqlite3_config(SQLITE_CONFIG_MALLOC, &counted);
}

struct PlayedGame {
  std::unique_ptr<engine::World> world;
  frostpick::Persistence::SaveController* saves = nullptr;
  RucksackController* rucksack = nullptr;
};

// Played for 40 s by the built-in player, then the autosave loop stopped: the benchmark saves by hand.
PlayedGame MiddleOfAGame() {
  PlayedGame game;
  game.world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
  game.world->Subsystem<engine::WorldPreferences>().Open(":memory:");
  engine::Screen::SetSize(1280, 720);
  frostpick::RegisterGameComponents();
  frostpick::RegisterSynthesisedClips();
  engine::InstallContent(*game.world);
  game.world->scenes().LoadScene("Game");
  {
    Autoplay::Autoplayer player(*game.world);
    for (int i = 0; i < 60 * 40; ++i) {
      player.BeforeFrame();
      game.world->RunFrame(1.0 / 60.0);
    }
  }
  game.saves = engine::FindObjectOfType<frostpick::Persistence::SaveController>();
  game.rucksack = engine::FindObjectOfType<RucksackController>();
  if (game.saves) {
    game.saves->autosave = false;
    game.saves->StopAllCoroutines();
  }
  return game;
}

template <class BetweenSaves>
void MeasureSaves(benchmark::State& state, BetweenSaves betweenSaves) {
  engine::Log::SetStderrMuted(true);
  PlayedGame game = MiddleOfAGame();
  if (!game.saves || !game.rucksack) {
    state.SkipWithError("the play scene lacks its SaveController or RucksackController");
    engine::Log::SetStderrMuted(false);
    return;
  }
  auto save = [&] {
    betweenSaves(*game.rucksack);
    game.saves->SaveGame();
    engine::PlayerPrefs::Save();
  };
  // Two warm-up saves: the store's rows exist and every kept buffer has grown to its size.
  save();
  save();
  const uint64_t allocations = bench::AllocationCount();
  const uint64_t sqliteMallocs = g_sqliteMallocs.load();
  for (auto _ : state) save();
  const auto perSave = [&](uint64_t n) {
    return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations()));
  };
  state.counters["allocs_per_save"] = perSave(bench::AllocationCount() - allocations);
  state.counters["sqlite_mallocs_per_save"] = perSave(g_sqliteMallocs.load() - sqliteMallocs);
  engine::Log::SetStderrMuted(false);
}

void BM_Save_Unchanged(benchmark::State& state) {
  MeasureSaves(state, [](RucksackController&) {});
}
BENCHMARK(BM_Save_Unchanged)->Unit(benchmark::kMicrosecond);

void BM_Save_OneRecordChanged(benchmark::State& state) {
  bool add = true;
  MeasureSaves(state, [&](RucksackController& rucksack) {
    if (add) rucksack.AddResource(Resource(ResourceType::ICEBLOCK, 1));
    else rucksack.WithdrawResource(ResourceType::ICEBLOCK, 1);
    add = !add;
  });
}
BENCHMARK(BM_Save_OneRecordChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace frostpick

int main(int argc, char** argv) {
  frostpick::CountSqliteMallocs();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
