/*
 * Keeps one in-memory level session per world and mirrors its starts and ends into the preferences
 * store. StartLevel opens the session and writes the start indexes and counter; the three ending
 * calls meet in EndLevel, which takes the level from the session, writes the outcome and the named
 * values, then closes it. Indexes, counters and level values are read back from the store and so
 * outlast the session, while play time and the current level come from the session alone. Every
 * store key goes through the Key helpers.
 */
#include "game/persistence/persist.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/errors.h"
#include "game/core/rounding.h"
#include "game/core/world_state.h"

namespace frostpick::Persistence {

using engine::PlayerPrefs;

namespace {
// The level played in one world: a second world (another test, a tool) starts with none.
struct LevelSession {
  // Guards the calling order: StartLevel needs it false, EndLevel needs it true. It also tells
  // LevelPlayTime which end of the span to use.
  bool playing = false;
  int32_t index = -1;
  float startTime = 0;
  float endTime = 0;
};
LevelSession& Session() { return Helpers::WorldState<LevelSession>::Current(); }
// Queries use this const view, so they can't alter the session; the calls that change it go
// through Session().
const LevelSession& SessionOrNone() { return Helpers::WorldState<LevelSession>::CurrentOrDefault(); }

std::string Key(std::string_view text) { return std::string(Persist::kPrefix) + std::string(text); }
std::string Key(std::string_view text, int32_t level) { return Key(text) + "_" + std::to_string(level); }
}  // namespace

std::string Persist::LastStartedLevelIndexKey() { return Key("LastStartedLevel"); }
std::string Persist::MaxStartedLevelIndexKey() { return Key("MaxStartedLevel"); }
std::string Persist::LastFinishedLevelIndexKey() { return Key("LastFinishedLevel"); }
std::string Persist::MaxFinishedLevelIndexKey() { return Key("MaxFinishedLevel"); }
std::string Persist::LevelStartsAmountKey(int32_t level) { return Key("LevelStartsAmount", level); }
std::string Persist::LevelFinishesAmountKey(int32_t level) { return Key("LevelFinishesAmount", level); }
std::string Persist::LevelLossesAmountKey(int32_t level) { return Key("LevelLossesAmount", level); }
std::string Persist::LevelExitsAmountKey(int32_t level) { return Key("LevelExitsAmount", level); }
// Level 3 and the name "gold" give "Release_LevelValue_3_gold". The value's type is not part of
// the key, so an integer and a string of the same name share one key.
std::string Persist::LevelValueKey(int32_t level, std::string_view name) {
  return Key("LevelValue", level) + "_" + std::string(name);
}

int32_t Persist::LastStartedLevel() { return PlayerPrefs::GetInt(LastStartedLevelIndexKey(), -1); }
int32_t Persist::MaxStartedLevel() { return PlayerPrefs::GetInt(MaxStartedLevelIndexKey(), -1); }
void Persist::SetMaxStartedLevel(int32_t level) { PlayerPrefs::SetInt(MaxStartedLevelIndexKey(), level); }
// Reads the key EndLevel writes for every outcome: winning level 2 and then losing level 4 leaves
// 4 here and 2 in MaxFinishedLevel.
int32_t Persist::LastTriedLevel() { return PlayerPrefs::GetInt(LastFinishedLevelIndexKey(), -1); }
void Persist::SetLastTriedLevel(int32_t level) { PlayerPrefs::SetInt(LastFinishedLevelIndexKey(), level); }
int32_t Persist::MaxFinishedLevel() { return PlayerPrefs::GetInt(MaxFinishedLevelIndexKey(), -1); }
void Persist::SetMaxFinishedLevel(int32_t level) { PlayerPrefs::SetInt(MaxFinishedLevelIndexKey(), level); }

bool Persist::IsPlayingLevel() { return SessionOrNone().playing; }
int32_t Persist::PlayingLevelIndex() { return SessionOrNone().index; }

float Persist::LevelPlayTime() {
  const LevelSession& s = SessionOrNone();
  // During play endTime still belongs to the previous level, so the running clock is used instead.
  // A level started at 12 and ended at 42 gives 30 until the next start.
  return s.playing ? engine::Time::time() - s.startTime : s.endTime - s.startTime;
}
float Persist::LevelStartTime() { return SessionOrNone().startTime; }

void Persist::StartLevel(int32_t level) {
  LevelSession& session = Session();
  // Both checks come before the first change, so a refused call leaves session and store as they
  // were.
  if (session.playing) throw Helpers::InvalidOperationError("Already playing a level, cant start new one");
  if (level < 0) throw std::invalid_argument("Level index must be >= 0");
  session.playing = true;
  session.index = level;
  PlayerPrefs::SetInt(LastStartedLevelIndexKey(), level);
  // The highest index never falls here: replaying level 2 with 5 stored keeps 5. With nothing
  // stored the old value reads as -1, so a first start of level 0 stores 0.
  SetMaxStartedLevel(std::max(level, MaxStartedLevel()));
  session.startTime = engine::Time::time();
  IncrementPlayerPref(LevelStartsAmountKey(level), 1, 0);
}

void Persist::WinLevel(const LevelValues* levelValues) { EndLevel(LevelEndType::WIN, levelValues); }
void Persist::LoseLevel(const LevelValues* levelValues) { EndLevel(LevelEndType::LOSS, levelValues); }
void Persist::ExitLevel(const LevelValues* levelValues) { EndLevel(LevelEndType::EXIT, levelValues); }

void Persist::EndLevel(LevelEndType type, const LevelValues* levelValues) {
  LevelSession& session = Session();
  if (!session.playing) throw Helpers::InvalidOperationError("Can't finish unstarted level, call StartLevel first");
  const int32_t i = session.index;
  std::string counter;
  // The switch only picks the counter's key. Nothing has been written yet, so an unknown type,
  // which a cast could produce, throws without leaving a half-recorded end.
  switch (type) {
    case LevelEndType::EXIT: counter = LevelExitsAmountKey(i); break;
    case LevelEndType::LOSS: counter = LevelLossesAmountKey(i); break;
    case LevelEndType::WIN: counter = LevelFinishesAmountKey(i); break;
    default: throw std::invalid_argument("Unknown LevelEndType given");
  }
  IncrementPlayerPref(counter, 1, 0);
  SetLastTriedLevel(i);
  if (type == LevelEndType::WIN) SetMaxFinishedLevel(std::max(i, MaxFinishedLevel()));
  if (levelValues) {
    for (const auto& [name, levelValue] : *levelValues) {
      const std::string key = LevelValueKey(i, name);
      const LevelValueSetType set = levelValue.setType;
      // An integer decrement subtracts instead of adding the negated amount, since negating the
      // lowest 32-bit integer would overflow. With 10 stored, a decrement of 3 leaves 7; with
      // nothing stored it leaves -3.
      if (const auto* n = std::get_if<int32_t>(&levelValue.value)) {
        if (set == LevelValueSetType::OVERWRITE) PlayerPrefs::SetInt(key, *n);
        else if (set == LevelValueSetType::INCREMENT) IncrementPlayerPref(key, *n, 0);
        else PlayerPrefs::SetInt(key, Helpers::SaturatingSubtract(PlayerPrefs::GetInt(key, 0), *n));
      } else if (const auto* f = std::get_if<float>(&levelValue.value)) {
        // Negating a float can't overflow, so a decrement shares the increment's path.
        if (set == LevelValueSetType::OVERWRITE) PlayerPrefs::SetFloat(key, *f);
        else IncrementPlayerPref(key, set == LevelValueSetType::INCREMENT ? *f : -*f, 0.0f);
      } else if (const auto* s = std::get_if<std::string>(&levelValue.value)) {
        PlayerPrefs::SetString(key, *s);
      }
    }
  }
  // startTime is left alone, because LevelPlayTime still needs it for the finished level's length.
  session.playing = false;
  session.index = -1;
  session.endTime = engine::Time::time();
}

// The type of defaultValue picks the overload and with it the store's getter: 0 reads an integer,
// 0.0f a float. Ask with the type the value was written as.
int32_t Persist::GetLevelValue(std::string_view key, int32_t levelIndex, int32_t defaultValue) {
  return PlayerPrefs::GetInt(LevelValueKey(levelIndex, key), defaultValue);
}
float Persist::GetLevelValue(std::string_view key, int32_t levelIndex, float defaultValue) {
  return PlayerPrefs::GetFloat(LevelValueKey(levelIndex, key), defaultValue);
}
std::string Persist::GetLevelValue(std::string_view key, int32_t levelIndex, const std::string& defaultValue) {
  return PlayerPrefs::GetString(LevelValueKey(levelIndex, key), defaultValue);
}

int32_t Persist::SumLevelValue(std::string_view key, int32_t start, int32_t end, int32_t defaultValue) {
  int32_t sum = 0;
  // Clamping happens at each step, so with mixed signs the order counts: a sum held at the upper
  // limit comes down from that limit when a negative value follows.
  for (int32_t n = start; n < end; ++n) sum = Helpers::SaturatingAdd(sum, GetLevelValue(key, n, defaultValue));
  return sum;
}
float Persist::SumLevelValue(std::string_view key, int32_t start, int32_t end, float defaultValue) {
  float sum = 0;
  for (int32_t n = start; n < end; ++n) sum += GetLevelValue(key, n, defaultValue);
  return sum;
}

int32_t Persist::GetNumStartsOfLevel(int32_t level) { return PlayerPrefs::GetInt(LevelStartsAmountKey(level), 0); }
int32_t Persist::GetNumFinishesOfLevel(int32_t level) { return PlayerPrefs::GetInt(LevelFinishesAmountKey(level), 0); }

// A level in progress is dropped without an outcome: its start stays counted, and the next
// StartLevel is accepted.
void Persist::ResetSession() { Session() = LevelSession{}; }

// startingValue stands in for an absent key and the amount is still added to it, so a counter's
// first increment stores 0 + 1 = 1.
void Persist::IncrementPlayerPref(const std::string& key, int32_t amount, int32_t startingValue) {
  PlayerPrefs::SetInt(key, Helpers::SaturatingAdd(PlayerPrefs::GetInt(key, startingValue), amount));
}
void Persist::IncrementPlayerPref(const std::string& key, float amount, float startingValue) {
  PlayerPrefs::SetFloat(key, PlayerPrefs::GetFloat(key, startingValue) + amount);
}

}  // namespace frostpick::Persistence
