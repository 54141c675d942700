// Contents: PreferencesStoreTest (a store in a folder of its own, raw SQL for files it did not write) ·
// values surviving a reopen, kinds and defaults, deletes · commits (one transaction, held values no
// change, a failed commit keeping its changes) · damaged files (moved aside, empty, unreadable rows, an
// unopenable path).
#include "engine/prefs/internal/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/prefs/temp_folder.h"

namespace engine {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using Kind = PreferencesStore::Kind;

// GoogleTest builds a new fixture for each test, so no test sees another's files. folder must stay
// declared above file, whose initializer calls folder.File: members are initialized in declaration
// order.
class PreferencesStoreTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string file = folder.File(PreferencesStore::kFileName);
  LogCapture log;

  // Lists the databases moved out of the way, known by the .corrupt- in their names. Names ending
  // in -wal are left out, so one damaged store counts once even if its write-ahead log was moved
  // along with it.
  std::vector<std::filesystem::path> AsideFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (std::string name = entry.path().filename().string();
          name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal"))
        found.push_back(entry.path());
    return found;
  }

  // Raw access for setting up files the store did not write.
  static void Exec(const std::string& path, const std::string& sql) {
    // sqlite3_open creates the file if there is none, so this also makes databases from nothing,
    // and sqlite3_exec runs the statements in sql up to the first that fails.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
};

// Values of every kind, with keys and texts a hostile or careless caller could pass, survive memory,
// the file and a reopen exactly.
TEST_F(PreferencesStoreTest, ValuesOfEveryKindSurviveReopen) {
  const std::string injection = "x'); DROP TABLE preferences; --";
  // The length is given because the constructor from a plain C string would stop at the NUL and
  // yield only a.
  const std::string withNul("a\0b", 3);
  const std::string json = R"({"resourcesAdded":12,"complete":true,"name":"Fridge \"big\""})";
  {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetFloat("pi", 3.14159274f);
    store.SetFloat("negZero", -0.0f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a double into NULL, so this value needs care on its way to the
    // file.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("SerializedState-Fridge", json);
    store.SetString("empty", "");
    store.SetString(injection, "ünïcødé ❄");
    store.SetString(withNul, withNul);
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetString("SerializedState-Fridge"), json);
    EXPECT_TRUE(store.Commit());
  }
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.Count(), 10u);
  EXPECT_EQ(store.GetInt("min", 7), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetInt("max", 7), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store.GetFloat("pi"), 3.14159274f);
  // -0.0f == 0.0f holds, so equality could not show a lost sign. The default 1 has a clear sign
  // bit, so a missing key fails too.
  EXPECT_TRUE(std::signbit(store.GetFloat("negZero", 1)));
  EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetString("SerializedState-Fridge"), json);
  EXPECT_EQ(store.KindOf("empty"), Kind::String);
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
  EXPECT_EQ(store.GetString(injection), "ünïcødé ❄");
  EXPECT_EQ(store.GetString(withNul), withNul);
  EXPECT_FALSE(store.HasKey("a"));  // the key with a NUL is not cut short
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(PreferencesStoreTest, ReadingAnotherKindOrAMissingKeyGivesTheDefault) {
  PreferencesStore store;
  ASSERT_TRUE(store.Open(":memory:"));
  store.SetInt("i", 5);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "5");
  // One key and what the three getters return for it. Only the getter of the stored kind finds the
  // value and the others give their defaults; there is no conversion, so s holding the text 5
  // still reads as -1 through GetInt.
  struct Case {
    const char* key;
    int32_t asInt;
    float asFloat;
    std::string_view asString;
  };
  const Case cases[] = {
      {"i", 5, -1.0f, "dflt"},
      {"f", -1, 2.5f, "dflt"},
      {"s", -1, -1.0f, "5"},
      {"missing", -1, -1.0f, "dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "dflt"), c.asString);
  }
  // A key takes the kind of its latest write.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PreferencesStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Commit());
    store.DeleteKey("a");
    // Deleting a key that was never set must neither fail the commit nor change the count checked
    // below.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    store.DeleteKey("b");
    store.SetInt("b", 20);  // deleted and written again before the commit: the write wins
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(store.Count(), 2u);
  }
  {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 20);
    EXPECT_EQ(store.GetInt("c"), 3);
    // Order matters inside the commit: the clearing has to reach the file before the new row. The
    // other way round, after would be wiped and the final Count would be 0 instead of 1.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("c"));
    store.SetString("after", "kept");  // written after DeleteAll in the same transaction
    ASSERT_TRUE(store.Commit());
  }
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.Count(), 1u);
  EXPECT_EQ(store.GetString("after"), "kept");
}

// Writes reach the file only with Commit, all in one transaction, and an idle commit writes nothing.
TEST_F(PreferencesStoreTest, ChangesReachTheFileOnlyAtCommitInOneTransaction) {
  PreferencesStore writer;
  ASSERT_TRUE(writer.Open(file));
  for (int i = 0; i < 10; ++i) writer.SetString("SerializedState-" + std::to_string(i), "{\"level\":" + std::to_string(i) + "}");
  EXPECT_TRUE(writer.HasPendingChanges());
  {
    PreferencesStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.Count(), 0u);
  }
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(writer.commitCount(), 1u);
  EXPECT_FALSE(writer.HasPendingChanges());
  // With nothing pending Commit still reports success, but commitCount stays at 1 as no
  // transaction ran.
  EXPECT_TRUE(writer.Commit());
  EXPECT_EQ(writer.commitCount(), 1u);
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file));
  EXPECT_EQ(reader.Count(), 10u);
  EXPECT_EQ(reader.GetString("SerializedState-7"), "{\"level\":7}");
}

// The autosave hands over every record each time: one the store already holds is no change, so an
// unchanged save costs no transaction. Anything that differs still goes to the file.
TEST_F(PreferencesStoreTest, WritingTheHeldValueIsNoChange) {
  // With the negative zero case below, this rules out a plain == between held and new floats: NaN
  // == NaN is false, so each save would look like a change, while 0.0f == -0.0f is true, so a real
  // change would be missed.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetString("record", R"({"level":3})");
  store.SetInt("count", 5);
  store.SetFloat("zero", 0.0f);
  store.SetFloat("nan", nan);
  ASSERT_TRUE(store.Commit());
  store.SetString("record", R"({"level":3})");
  store.SetInt("count", 5);
  store.SetFloat("zero", 0.0f);
  store.SetFloat("nan", nan);
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.commitCount(), 1u);

  struct Case {
    const char* what;
    std::function<void(PreferencesStore&)> write;
    std::function<bool(const PreferencesStore&)> reads;
  };
  const Case changes[] = {
      {"another text", [](PreferencesStore& s) { s.SetString("record", R"({"level":4})"); },
       [](const PreferencesStore& s) { return s.GetString("record") == R"({"level":4})"; }},
      {"another kind", [](PreferencesStore& s) { s.SetString("count", "5"); },
       [](const PreferencesStore& s) { return s.GetString("count") == "5" && s.GetInt("count", -1) == -1; }},
      {"negative zero", [](PreferencesStore& s) { s.SetFloat("zero", -0.0f); },
       [](const PreferencesStore& s) { return std::signbit(s.GetFloat("zero", 1)); }},
      {"the same text after a delete",
       [](PreferencesStore& s) {
         s.DeleteKey("record");
         s.SetString("record", R"({"level":3})");
       },
       [](const PreferencesStore& s) { return s.GetString("record") == R"({"level":3})"; }},
  };
  for (const Case& c : changes) {
    // Puts back the starting values, since the cases share one store. On the first pass these are
    // already held and the commit writes nothing, which is why the count is taken only afterwards:
    // it is 1 there and 2 after the change.
    store.SetString("record", R"({"level":3})");
    store.SetInt("count", 5);
    store.SetFloat("zero", 0.0f);
    ASSERT_TRUE(store.Commit());
    const uint64_t commits = store.commitCount();
    c.write(store);
    EXPECT_TRUE(store.HasPendingChanges()) << c.what;
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(store.commitCount(), commits + 1) << c.what;
    PreferencesStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_TRUE(c.reads(reader)) << c.what << " did not reach the file";
  }
}

// A commit that cannot get the file reports it, loses nothing, and the next commit writes it all.
TEST_F(PreferencesStoreTest, FailedCommitKeepsChangesPending) {
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("level", 3);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
  // statement. While this connection holds it, no other can commit a write to the file.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store.Commit());
  EXPECT_FALSE(store.Commit());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // once per failing streak, not once per frame
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, file));
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(store.GetInt("level"), 3);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No value is set again: the 3 left pending by the failed commits must be enough.
  EXPECT_TRUE(store.Commit());
  store.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("level"), 3);
}

// Files that are not our store are moved aside, whole, with a warning; an empty store takes their place
// and works.
TEST_F(PreferencesStoreTest, InvalidFileIsMovedAsideAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"garbage bytes", [](const std::string& p) { WriteBytes(p, std::string("\x01\xff\x00\x13garbage", 11)); }},
      {"a text file", [](const std::string& p) { WriteBytes(p, std::string(5000, 'x')); }},
      {"another SQLite database", [](const std::string& p) { Exec(p, "CREATE TABLE scores(name TEXT, points INT)"); }},
      {"our id, wrong table", [](const std::string& p) {
         // Id and version alone are not enough to be accepted: this table has one column, while
         // the rows the store keeps have three values.
         Exec(p, "CREATE TABLE preferences(name TEXT); PRAGMA application_id = 1179669062; PRAGMA user_version = 1;");
       }},
      {"our store with a damaged page", [](const std::string& p) {
         {
           PreferencesStore s;
           s.Open(p);
           // 400 values of 200 characters come to 80,000 bytes, far beyond the 12,288 the damage
           // needs. There is no Commit, so the end of the scope has to write them and close the
           // file.
           for (int i = 0; i < 400; ++i) s.SetString("key-" + std::to_string(i), std::string(200, 'v'));
         }
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone, so the file still
         // starts with a valid SQLite header and the damage shows only further in. The cast keeps
         // the low byte: 0 for 4096, 31 for 4097.
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
         WriteBytes(p, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's folder, so leftovers of the previous one go first; otherwise
    // the count of 1 moved file below would not hold. Removing a file that is not there is no
    // error.
    std::filesystem::remove(file);
    for (const auto& aside : AsideFiles()) std::filesystem::remove(aside);
    c.make(file);
    std::string original = ReadBytes(file);
    // make may itself have opened a store; clearing here ties the single warning to the Open under
    // test.
    log.Clear();

    PreferencesStore store;
    EXPECT_TRUE(store.Open(file));
    EXPECT_EQ(store.Count(), 0u);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "moved it aside"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, file));
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0].string()) == original) << "the moved file must keep its bytes";

    store.SetInt("fresh", 1);
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("fresh"), 1);
  }
}

TEST_F(PreferencesStoreTest, EmptyFileIsAFreshStore) {
  // SQLite takes a file of zero bytes for a new database, so nothing is lost and nothing gets
  // moved or logged.
  WriteBytes(file, "");
  PreferencesStore store;
  EXPECT_TRUE(store.Open(file));
  EXPECT_EQ(log.entries().size(), 0u);
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferencesStoreTest, UnreadableRowIsSkippedWithAWarningAndTheRestLoads) {
  {
    PreferencesStore store;
    store.Open(file);
    // No Commit: the row is written when the store goes out of scope, which also releases the file
    // before Exec opens it.
    store.SetInt("good", 4);
  }
  // Three rows with one flaw each: text under kind 1, a number under kind 1 past the int32 limit
  // of 2147483647, and the kind 9. Each costs one warning, 3 in all, and must not stop good from
  // loading.
  Exec(file, "INSERT INTO preferences VALUES('bad-int', 1, 'text'), ('too-big', 1, 5000000000), ('bad-kind', 9, 1)");
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("good"), 4);
  EXPECT_FALSE(store.HasKey("bad-int"));
  EXPECT_FALSE(store.HasKey("too-big"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'too-big'"));
}

TEST_F(PreferencesStoreTest, UnopenablePathFallsBackToMemoryWithAnError) {
  PreferencesStore store;
  std::string path = folder.File("no-such-folder/deeper/") + PreferencesStore::kFileName;
  EXPECT_FALSE(store.Open(path));
  EXPECT_FALSE(store.isOpen());
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, path));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "in memory only"));
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
  // With no file behind it Commit still returns true, so a caller that saves regularly sees no
  // failure each time; the values stay readable.
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.GetString("k"), "v");
}

}  // namespace
}  // namespace engine
