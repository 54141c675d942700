#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/level_value.h"

namespace frostpick::Persistence {

// The record of level play, kept in the preferences store under keys beginning with "Release_": which
// level was started and ended last, the highest started and won, how often each level was started,
// won, lost and left, and named values per level. Writes go straight to the store (so they commit
// with the frame's other writes, in the same transaction as a save of the game).
//
// The level being played is process-wide and not saved: after a restart of the program no level is
// being played, and one that was being played when it ended counts as started only.
//
// Calling order: StartLevel, then one of WinLevel / LoseLevel / ExitLevel. A call out of that order, or
// a negative index, throws (std::logic_error / std::invalid_argument with the messages below) and
// changes nothing. Counters and integer values saturate at the 32-bit limits instead of wrapping.
class Persist {
 public:
  enum class LevelEndType : int32_t { WIN = 0, LOSS = 1, EXIT = 2 };

  static constexpr std::string_view kPrefix = "Release_";

  // The keys, joined with kPrefix at every use. {0} is the level index in decimal, {1} the value's name.
  static std::string LastStartedLevelIndexKey();              // "LastStartedLevel"
  static std::string MaxStartedLevelIndexKey();               // "MaxStartedLevel"
  static std::string LastFinishedLevelIndexKey();             // "LastFinishedLevel": ended, any outcome
  static std::string MaxFinishedLevelIndexKey();              // "MaxFinishedLevel": won
  static std::string LevelStartsAmountKey(int32_t level);      // "LevelStartsAmount_{0}"
  static std::string LevelFinishesAmountKey(int32_t level);    // "LevelFinishesAmount_{0}"
  static std::string LevelLossesAmountKey(int32_t level);      // "LevelLossesAmount_{0}"
  static std::string LevelExitsAmountKey(int32_t level);       // "LevelExitsAmount_{0}"
  static std::string LevelValueKey(int32_t level, std::string_view name);  // "LevelValue_{0}_{1}"

  // Stored indexes; -1 when absent.
  static int32_t LastStartedLevel();
  static int32_t MaxStartedLevel();
  static void SetMaxStartedLevel(int32_t level);
  static int32_t LastTriedLevel();
  static void SetLastTriedLevel(int32_t level);
  static int32_t MaxFinishedLevel();
  static void SetMaxFinishedLevel(int32_t level);

  // Game seconds (the scaled clock): the current level's play so far, or the last level's length
  // (0 before any level).
  static float LevelPlayTime();
  static float LevelStartTime();

  // "Already playing a level, cant start new one"; "Level index must be >= 0".
  static void StartLevel(int32_t level);
  // "Can't finish unstarted level, call StartLevel first". `levelValues` may be null.
  static void WinLevel(const LevelValues* levelValues = nullptr);
  static void LoseLevel(const LevelValues* levelValues = nullptr);
  static void ExitLevel(const LevelValues* levelValues = nullptr);

  static int32_t GetLevelValue(std::string_view key, int32_t levelIndex, int32_t defaultValue);
  static float GetLevelValue(std::string_view key, int32_t levelIndex, float defaultValue);
  static std::string GetLevelValue(std::string_view key, int32_t levelIndex, const std::string& defaultValue);
  // The sum over levels [start, end) in ascending order, a level without the value giving
  // `defaultValue`; 0 for an empty range. The integer sum saturates.
  static int32_t SumLevelValue(std::string_view key, int32_t start, int32_t end, int32_t defaultValue);
  static float SumLevelValue(std::string_view key, int32_t start, int32_t end, float defaultValue);

  static int32_t GetNumStartsOfLevel(int32_t level);
  static int32_t GetNumFinishesOfLevel(int32_t level);

  // Whether a level is being played in the running world, and which (-1 for none).
  static bool IsPlayingLevel();
  static int32_t PlayingLevelIndex();
  // Back to "no level played yet" without writing anything, as in a fresh world. For tests.
  static void ResetSession();

 private:
  static void EndLevel(LevelEndType type, const LevelValues* levelValues);
  static void IncrementPlayerPref(const std::string& key, int32_t amount, int32_t startingValue);
  static void IncrementPlayerPref(const std::string& key, float amount, float startingValue);
};

}  // namespace frostpick::Persistence
