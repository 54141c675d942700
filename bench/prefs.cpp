// Main-thread cost of saving the game's ten records through the preferences store (writes, then the
// frame's commit), against the usual alternative: one JSON file written to a temporary file, fsynced and
// renamed over the old one.
//
// Files go to $FROSTPICK_BENCH_DIR, else the working directory (the build folder). Do not point it at a
// tmpfs: fsync is free there and both sides would look cheaper than on a player's disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/internal/world_preferences.h"

namespace {

constexpr int kRecords = 10;
using Records = std::array<std::pair<std::string, std::string>, kRecords>;

// Two versions of the game's records (keys "SerializedState-<object name>", one-line JSON of 100 to 400
// bytes), so every save really changes every record.
Records MakeRecords(int generation) {
  static const char* const kIds[kRecords] = {"Rucksack",  "Pickaxe",   "Fridge",    "Market",    "Smithy",
                                             "Building1", "Building2", "Building3", "Building4", "Building5"};
  Records records;
  for (int i = 0; i < kRecords; ++i) {
    std::string json = "{\"resourcesAdded\":" + std::to_string(100 + generation) +
                       ",\"complete\":true,\"resourceCost\":250,\"timestamp\":1717171717,\"upgradeLevel\":" +
                       std::to_string(generation % 5) + ",\"designerNotes\":\"";
    json.append(static_cast<size_t>(20 + i * 33), 'n');  // 100 .. 400 bytes in all
    json += "\"}";
    records[static_cast<size_t>(i)] = {std::string("SerializedState-") + kIds[i], std::move(json)};
  }
  return records;
}

const Records& RecordsFor(uint64_t iteration) {
  static const Records a = MakeRecords(1), b = MakeRecords(2);
  return iteration % 2 ? a : b;
}

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("FROSTPICK_BENCH_DIR");
    std::string pattern = (std::filesystem::path(base ? base : ".") / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::perror("mkdtemp");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void ReportPerSave(benchmark::State& state, uint64_t allocationsBefore) {
  state.counters["allocs_per_save"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
}

// The writes alone: what the save controller's loop costs inside its frame.
void BM_Prefs_WriteTenRecords(benchmark::State& state) {
  BenchFolder folder;
  engine::World world(std::make_unique<engine::ManualClock>());
  world.persistentDataPath = folder.path().string();
  engine::PlayerPrefs::HasKey("warm-up");  // opens the store
  uint64_t iteration = 0;
  uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (const auto& [key, json] : RecordsFor(iteration++)) engine::PlayerPrefs::SetString(key, json);
  ReportPerSave(state, before);
}
BENCHMARK(BM_Prefs_WriteTenRecords)->Unit(benchmark::kMicrosecond);

// The frame's commit of ten changed records alone (timed by hand around the end-of-frame commit).
void BM_Prefs_FrameCommitTenRecords(benchmark::State& state) {
  BenchFolder folder;
  engine::World world(std::make_unique<engine::ManualClock>());
  world.persistentDataPath = folder.path().string();
  engine::PreferencesStore& store = world.Subsystem<engine::WorldPreferences>().store();
  uint64_t iteration = 0;
  for (auto _ : state) {
    for (const auto& [key, json] : RecordsFor(iteration++)) store.SetString(key, json);
    auto start = std::chrono::steady_clock::now();
    world.RunFrame(1.0 / 60.0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_Prefs_FrameCommitTenRecords)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One whole save: ten writes and the frame that commits them. `durability` 1 fsyncs every commit, as the
// file alternative does.
void BM_Prefs_SaveTenRecords(benchmark::State& state) {
  BenchFolder folder;
  engine::World world(std::make_unique<engine::ManualClock>());
  engine::PreferencesStore::Options options;
  options.durability = state.range(0) ? engine::PreferencesStore::Durability::PowerLoss
                                      : engine::PreferencesStore::Durability::Process;
  world.Subsystem<engine::WorldPreferences>().Open(folder.File(engine::PreferencesStore::kFileName), options);
  uint64_t iteration = 0;
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& [key, json] : RecordsFor(iteration++)) engine::PlayerPrefs::SetString(key, json);
    world.RunFrame(1.0 / 60.0);
  }
  ReportPerSave(state, before);
}
BENCHMARK(BM_Prefs_SaveTenRecords)->ArgName("fsync_every_commit")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed: the commit must cost (almost) nothing and allocate nothing.
void BM_Prefs_IdleFrameCommit(benchmark::State& state) {
  engine::World world(std::make_unique<engine::ManualClock>());
  world.Subsystem<engine::WorldPreferences>().Open(":memory:");
  engine::PlayerPrefs::SetInt("k", 1);
  world.RunFrame(1.0 / 60.0);
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.RunFrame(1.0 / 60.0);
  ReportPerSave(state, before);
}
BENCHMARK(BM_Prefs_IdleFrameCommit)->Unit(benchmark::kNanosecond);

// The common alternative: all records in one JSON object, written to a temporary file, fsynced, renamed.
void BM_JsonFile_SaveTenRecords_TempFsyncRename(benchmark::State& state) {
  BenchFolder folder;
  const std::string target = folder.File("save.json");
  const std::string temporary = target + ".tmp";
  uint64_t iteration = 0;
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, json] : RecordsFor(iteration++)) document[key] = json;
    std::string text = document.dump();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("writing the temporary file failed");
      if (fd >= 0) ::close(fd);
      break;
    }
    ::close(fd);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
      state.SkipWithError("rename failed");
      break;
    }
  }
  ReportPerSave(state, before);
}
BENCHMARK(BM_JsonFile_SaveTenRecords_TempFsyncRename)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
