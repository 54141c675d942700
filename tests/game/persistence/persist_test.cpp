/*
 * Checks the record of levels started, won, lost and left: the preference keys each operation
 * writes, the refusals, and the reads and sums over levels. Two kinds of state are involved, the
 * stored keys and a session that knows whether a level is being played, and a test has to clear
 * both to begin afresh. A level must be started before it can be ended, and ended before another
 * starts. The table tests run a few calls per case and compare the whole store as one line of
 * text.
 */
#include "game/persistence/persist.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/internal/world_preferences.h"
#include "engine/prefs/player_prefs.h"
#include "tests/support/test_world.h"

namespace frostpick::Persistence {
namespace {

using engine::PlayerPrefs;

class PersistTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    world().Subsystem<engine::WorldPreferences>().Open(":memory:");
    // The session is reached through static functions and belongs to no test object, so a level
    // left open by one test would make the next StartLevel throw.
    Persist::ResetSession();
  }
  void TearDown() override { Persist::ResetSession(); }
};

// Every key the record writes, as "key=value" in key order, for the keys it may write.
std::string Store(const std::vector<std::string>& intKeys, const std::vector<std::string>& floatKeys = {},
                  const std::vector<std::string>& stringKeys = {}) {
  // The map sorts by key, so the text does not depend on the order of the lists passed in.
  std::map<std::string, std::string> found;
  // Absent keys are left out instead of being printed with the fallback, so a key that should not
  // have been written shows up as a difference.
  for (const auto& k : intKeys)
    if (PlayerPrefs::HasKey(k)) found[k] = std::to_string(PlayerPrefs::GetInt(k, -999));
  // std::to_string prints six decimals and the first four characters are kept: 1.5 becomes
  // "1.500000" and then "1.50".
  for (const auto& k : floatKeys)
    if (PlayerPrefs::HasKey(k)) found[k] = std::to_string(PlayerPrefs::GetFloat(k, -999)).substr(0, 4);
  for (const auto& k : stringKeys)
    if (PlayerPrefs::HasKey(k)) found[k] = PlayerPrefs::GetString(k);
  std::string out;
  // The separating space goes before each entry except the first, so an empty store gives an empty
  // string.
  for (const auto& [k, v] : found) out += (out.empty() ? "" : " ") + k + "=" + v;
  return out;
}

// Store looks up just these names, so a case that uses a level above 3, or level values outside
// level 2, needs its keys added here.
const std::vector<std::string> kInts = {
    "Release_LastStartedLevel",      "Release_MaxStartedLevel",       "Release_LastFinishedLevel",
    "Release_MaxFinishedLevel",      "Release_LevelStartsAmount_1",   "Release_LevelStartsAmount_2",
    "Release_LevelStartsAmount_3",   "Release_LevelFinishesAmount_1", "Release_LevelFinishesAmount_2",
    "Release_LevelFinishesAmount_3", "Release_LevelLossesAmount_1",   "Release_LevelLossesAmount_2",
    "Release_LevelLossesAmount_3",   "Release_LevelExitsAmount_1",    "Release_LevelExitsAmount_2",
    "Release_LevelExitsAmount_3",    "Release_LevelValue_2_coins",    "Release_LevelValue_2_lost"};
const std::vector<std::string> kFloats = {"Release_LevelValue_2_time"};
const std::vector<std::string> kStrings = {"Release_LevelValue_2_name"};

// One table: operations on a fresh store, and every key and value they leave.
TEST_F(PersistTest, OperationsWriteTheseKeysOnAFreshStore) {
  struct Case {
    const char* what;
    std::function<void()> run;
    std::string store;
  };
  // An increment or decrement on a missing key counts from 0, so the first win leaves coins at 5
  // and lost at -3, and the second 10 and -6, while the overwritten values stay as they are.
  const LevelValues values = {{"coins", LevelValue(5, LevelValueSetType::INCREMENT)},
                              {"lost", LevelValue(3, LevelValueSetType::DECREMENT)},
                              {"time", LevelValue(1.5f, LevelValueSetType::OVERWRITE)},
                              {"name", LevelValue("Ada", LevelValueSetType::OVERWRITE)},
                              {"empty", LevelValue()}};
  // A loss sets the last finished level but not the highest finished one, and an exit does not
  // raise the highest either: after leaving 3 and winning 1 it is 1. The comma operators run the
  // calls of a case from left to right. The refusal cases expect the exception inside the lambda,
  // so the store is still compared afterwards.
  const Case cases[] = {
      {"start 3", [] { Persist::StartLevel(3); },
       "Release_LastStartedLevel=3 Release_LevelStartsAmount_3=1 Release_MaxStartedLevel=3"},
      {"start 3, lose", [] { Persist::StartLevel(3), Persist::LoseLevel(); },
       "Release_LastFinishedLevel=3 Release_LastStartedLevel=3 Release_LevelLossesAmount_3=1 "
       "Release_LevelStartsAmount_3=1 Release_MaxStartedLevel=3"},
      {"start 3, exit; start 1, win", [] { Persist::StartLevel(3), Persist::ExitLevel(), Persist::StartLevel(1), Persist::WinLevel(); },
       "Release_LastFinishedLevel=1 Release_LastStartedLevel=1 Release_LevelExitsAmount_3=1 "
       "Release_LevelFinishesAmount_1=1 Release_LevelStartsAmount_1=1 Release_LevelStartsAmount_3=1 "
       "Release_MaxFinishedLevel=1 Release_MaxStartedLevel=3"},
      {"win 2 with values", [&] { Persist::StartLevel(2), Persist::WinLevel(&values); },
       "Release_LastFinishedLevel=2 Release_LastStartedLevel=2 Release_LevelFinishesAmount_2=1 "
       "Release_LevelStartsAmount_2=1 Release_LevelValue_2_coins=5 Release_LevelValue_2_lost=-3 "
       "Release_LevelValue_2_name=Ada Release_LevelValue_2_time=1.50 Release_MaxFinishedLevel=2 Release_MaxStartedLevel=2"},
      {"win 2 twice: increments add up", [&] { Persist::StartLevel(2), Persist::WinLevel(&values), Persist::StartLevel(2), Persist::WinLevel(&values); },
       "Release_LastFinishedLevel=2 Release_LastStartedLevel=2 Release_LevelFinishesAmount_2=2 "
       "Release_LevelStartsAmount_2=2 Release_LevelValue_2_coins=10 Release_LevelValue_2_lost=-6 "
       "Release_LevelValue_2_name=Ada Release_LevelValue_2_time=1.50 Release_MaxFinishedLevel=2 Release_MaxStartedLevel=2"},
      {"win 2, then 1; lose 3: the highest won stays 2",
       [] { Persist::StartLevel(2), Persist::WinLevel(), Persist::StartLevel(1), Persist::WinLevel(), Persist::StartLevel(3), Persist::LoseLevel(); },
       "Release_LastFinishedLevel=3 Release_LastStartedLevel=3 Release_LevelFinishesAmount_1=1 "
       "Release_LevelFinishesAmount_2=1 Release_LevelLossesAmount_3=1 Release_LevelStartsAmount_1=1 "
       "Release_LevelStartsAmount_2=1 Release_LevelStartsAmount_3=1 Release_MaxFinishedLevel=2 Release_MaxStartedLevel=3"},
      {"end without start: refused", [] { EXPECT_THROW(Persist::WinLevel(), std::logic_error); }, ""},
      {"negative start: refused", [] { EXPECT_THROW(Persist::StartLevel(-1), std::invalid_argument); }, ""},
      {"start twice: the second refused",
       [] { Persist::StartLevel(1); EXPECT_THROW(Persist::StartLevel(2), std::logic_error); },
       "Release_LastStartedLevel=1 Release_LevelStartsAmount_1=1 Release_MaxStartedLevel=1"},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    // Needed as well as DeleteAll: the first case leaves level 3 open, and without this the next
    // case's StartLevel would be refused.
    Persist::ResetSession();
    c.run();
    EXPECT_EQ(Store(kInts, kFloats, kStrings), c.store) << c.what;
  }
}

TEST_F(PersistTest, ReadsBeforeAnyLevelAndSumsOverLevels) {
  // -1 means that there is no such level yet; 0 would not do, since level 0 can be played.
  EXPECT_EQ(Persist::LastStartedLevel(), -1);
  EXPECT_EQ(Persist::MaxStartedLevel(), -1);
  EXPECT_EQ(Persist::LastTriedLevel(), -1);
  EXPECT_EQ(Persist::MaxFinishedLevel(), -1);
  EXPECT_EQ(Persist::LevelPlayTime(), 0.0f);
  PlayerPrefs::SetInt(Persist::LevelValueKey(0, "coins"), 4);
  PlayerPrefs::SetInt(Persist::LevelValueKey(2, "coins"), 6);
  // The upper bound is excluded: levels 0, 1 and 2 give 4 + 1 + 6 = 11, and counting level 3 with
  // its default would give 12.
  EXPECT_EQ(Persist::SumLevelValue("coins", 0, 3, 1), 11) << "level 1 gives the default";
  // An empty range sums to 0, and neither the default nor level 2's stored 6 is added.
  EXPECT_EQ(Persist::SumLevelValue("coins", 2, 2, 1), 0);

  Persist::StartLevel(0);
  tw.StepSeconds(2.0);
  // The tolerance leaves room for time being counted in whole frames.
  EXPECT_NEAR(Persist::LevelPlayTime(), 2.0f, 0.05f);
  Persist::ExitLevel();
  tw.StepSeconds(1.0);
  EXPECT_NEAR(Persist::LevelPlayTime(), 2.0f, 0.05f) << "after the end: the last level's length";
}

// The refusals, each with its exact text, and none of them writes anything.
TEST_F(PersistTest, RefusalsCarryTheirMessagesAndWriteNothing) {
  struct Case {
    const char* message;
    std::function<void()> run;
  };
  // The texts are compared letter by letter, odd capitals included. In the two string cases the
  // LevelValue constructor itself throws, before any level call is made.
  const Case cases[] = {
      {"Can't finish unstarted level, call StartLevel first", [] { Persist::ExitLevel(); }},
      {"Level index must be >= 0", [] { Persist::StartLevel(-1); }},
      {"Already playing a level, cant start new one", [] { Persist::StartLevel(2); }},
      {"String LeveLValue supports only LevelValueSetType.OVERWRITE", [] { LevelValue("x", LevelValueSetType::INCREMENT); }},
      {"String LeveLValue supports only LevelValueSetType.OVERWRITE", [] { LevelValue("x", LevelValueSetType::DECREMENT); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PlayerPrefs::DeleteAll();
    Persist::ResetSession();
    // This refusal needs a level in progress, so level 1 is started first.
    if (std::string(c.message).starts_with("Already")) Persist::StartLevel(1);
    // Taken after that start, so the keys it wrote are part of the expected store and just the
    // refused call is judged.
    const std::string before = Store(kInts);
    try {
      c.run();
      ADD_FAILURE() << "not refused";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(Store(kInts), before);
  }
}

// A counter at the 32-bit limit stays there instead of wrapping to the most negative number.
TEST_F(PersistTest, CountersAndIntegerValuesSaturate) {
  const int32_t max = std::numeric_limits<int32_t>::max();
  const int32_t min = std::numeric_limits<int32_t>::min();
  PlayerPrefs::SetInt(Persist::LevelStartsAmountKey(1), max);
  PlayerPrefs::SetInt(Persist::LevelFinishesAmountKey(1), max);
  // One below the limit, so adding 5 would pass it by 4; the value below sits one above the
  // minimum and loses 5 in the same way.
  PlayerPrefs::SetInt(Persist::LevelValueKey(1, "coins"), max - 1);
  PlayerPrefs::SetInt(Persist::LevelValueKey(1, "lost"), min + 1);
  const LevelValues values = {{"coins", LevelValue(5, LevelValueSetType::INCREMENT)},
                              {"lost", LevelValue(5, LevelValueSetType::DECREMENT)}};
  Persist::StartLevel(1);
  Persist::WinLevel(&values);
  EXPECT_EQ(Persist::GetNumStartsOfLevel(1), max);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(1), max);
  EXPECT_EQ(Persist::GetLevelValue("coins", 1, 0), max);
  EXPECT_EQ(Persist::GetLevelValue("lost", 1, 0), min);
  // Levels 0 and 2 give the default, itself the maximum, and level 1 adds its stored maximum, so
  // the running sum has to saturate too and not just the stored counters.
  EXPECT_EQ(Persist::SumLevelValue("coins", 0, 3, max), max);
}

}  // namespace
}  // namespace frostpick::Persistence
