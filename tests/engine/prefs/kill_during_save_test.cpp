// A process killed at any moment while saving leaves the store holding exactly one whole save.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/internal/preferences_store.h"
#include "tests/engine/prefs/temp_folder.h"

namespace engine {
namespace {

constexpr int kRecords = 10;
constexpr int kKills = 60;
constexpr int kMaxDelayMicroseconds = 4000;

// Shared by the child that writes and the parent that checks, so both sides name the same ten
// records.
std::string Key(int record) { return "SerializedState-Building" + std::to_string(record); }

// Records of the game's size (about 100 to 400 bytes) whose length changes from save to save, so a torn
// or mixed write could not pass for a whole one.
std::string Record(int record, int64_t generation) {
  // The text depends on nothing but the two arguments, so the parent can rebuild exactly what the
  // child wrote without any exchange between them.
  std::string text = "{\"generation\":" + std::to_string(generation) + ",\"id\":" + std::to_string(record) +
                     ",\"resourcesAdded\":" + std::to_string(generation * 7 % 1000) + ",\"complete\":false,\"padding\":\"";
  // Record 2 of generation 5 gets 60 + (74 + 65) % 300 = 199 letters 'c', and generation 6 gets
  // 212.
  text.append(static_cast<size_t>(60 + (record * 37 + generation * 13) % 300), static_cast<char>('a' + record));
  return text + "\"}";
}

int64_t GenerationOf(std::string_view record) {
  constexpr std::string_view prefix = "{\"generation\":";
  // A missing or damaged record gives -1, which is below any generation already seen and so fails
  // the parent's comparison.
  if (record.substr(0, prefix.size()) != prefix) return -1;
  // strtoll needs a terminated string, hence the copy; 20 characters hold any positive 64-bit
  // number, and parsing stops at the comma.
  return std::strtoll(std::string(record.substr(prefix.size(), 20)).c_str(), nullptr, 10);
}

// The child: saves all records with a new generation every frame until killed.
[[noreturn]] void SaveUntilKilled(const std::string& folder, int64_t firstGeneration, int readyFd) {
  {
    World world(std::make_unique<ManualClock>());
    world.persistentDataPath = folder;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // if the parent is gone
    for (int64_t generation = firstGeneration; std::chrono::steady_clock::now() < deadline; ++generation) {
      for (int i = 0; i < kRecords; ++i) PlayerPrefs::SetString(Key(i), Record(i, generation));
      // The ten writes are committed together at the end of the frame, which is what makes a
      // generation one whole save.
      world.RunFrame(1.0 / 60.0);
      // The byte goes out only after the first frame has returned, so the parent can count on that
      // generation being on disk.
      if (generation == firstGeneration) {
        char ready = 'r';
        if (write(readyFd, &ready, 1) != 1) break;
      }
    }
  }
  // Leaves without running exit handlers or flushing stdio buffers, both of which the fork copied
  // from the test process.
  _exit(0);
}

TEST(KillDuringSaveTest, EveryKillLeavesOneWholeSave) {
  uint64_t seed = std::random_device{}();
  if (const char* fixed = std::getenv("FROSTPICK_CRASH_SEED")) seed = std::strtoull(fixed, nullptr, 10);
  std::printf("kill-during-save: %d kills, seed %llu (FROSTPICK_CRASH_SEED=%llu repeats the delays)\n", kKills,
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  RecordProperty("seed", std::to_string(seed));
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

  // Lives outside the loop, so each new child opens the very file that the previous kill left
  // behind.
  testing::TempFolder folder;
  const std::string file = folder.File(PreferencesStore::kFileName);
  int64_t lastGeneration = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round) + ", seed " + std::to_string(seed));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // Empties the buffers before the fork, so pending output is not duplicated in the child.
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      SaveUntilKilled(folder.path().string(), lastGeneration + 1, pipeFds[1]);
    }
    // With this copy of the write end closed, a child that dies early closes the pipe for good:
    // poll wakes up and read returns 0, instead of waiting out the 20 seconds.
    close(pipeFds[1]);
    // Kill only once a first save is known to be committed, then at a random moment of the saves after it.
    pollfd ready{pipeFds[0], POLLIN, 0};
    char byte = 0;
    bool started = poll(&ready, 1, 20000) == 1 && read(pipeFds[0], &byte, 1) == 1;
    close(pipeFds[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    // Killed and reaped even when the start failed; the assertion on started comes later so that
    // no child is left running.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the saving process did not start";
    // Guards the test itself: a child that ended by other means would not have been interrupted
    // while saving.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving process ended on its own";

    LogCapture log;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(log.entries().empty()) << log.entries().front().text;
    int64_t generation = GenerationOf(store.GetString(Key(0)));
    // The child began at lastGeneration + 1 and reported that save as done, so anything older on
    // disk means a committed save was lost.
    ASSERT_GT(generation, lastGeneration) << "the committed first save was lost";
    // Record 0 names the generation and all ten must match it in full, which catches both torn
    // text and a mix of two saves.
    for (int i = 0; i < kRecords; ++i) {
      ASSERT_EQ(store.KindOf(Key(i)), PreferencesStore::Kind::String) << Key(i);
      ASSERT_TRUE(store.GetString(Key(i)) == Record(i, generation))
          << Key(i) << " is torn or from another save than generation " << generation;
    }
    EXPECT_EQ(store.Count(), static_cast<size_t>(kRecords));
    lastGeneration = generation;
  }
  std::printf("kill-during-save: %d kills survived, last committed generation %lld\n", kKills,
              static_cast<long long>(lastGeneration));
}

}  // namespace
}  // namespace engine
