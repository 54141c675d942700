#include "engine/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/mono_behaviour.h"
#include "engine/prefs/internal/data_directory.h"
#include "engine/prefs/internal/world_preferences.h"
#include "engine/prefs/save_status.h"
#include "tests/engine/prefs/temp_folder.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TempFolder;

// What another process would find in the file right now.
std::optional<std::string> OnDisk(const std::string& file, const char* key) {
  // A separate store sees only what has been committed, not the pending writes of the world's own
  // store. The text is copied out because the reader goes away on return.
  PreferencesStore reader;
  reader.Open(file);
  if (!reader.HasKey(key)) return std::nullopt;
  return std::string(reader.GetString(key));
}

class PlayerPrefsTest : public testing::WorldTest {
 protected:
  TempFolder folder;
  // Initialised from folder, so it must stay declared after it.
  std::string file = folder.File(PreferencesStore::kFileName);

  // The path has to be set before the first preferences call, since the store opens its file on
  // first use.
  void SetUp() override { world().persistentDataPath = folder.path().string(); }
  PreferencesStore& store() { return world().Subsystem<WorldPreferences>().store(); }
};

// Saves ten records in one Update, as the game's save controller does.
class TenRecordSaver : public MonoBehaviour {
 public:
  int generation = 0;
  bool saveNow = false;
  void Update() override {
    // The flag works once: setting it gives ten writes in the next Update, and later frames write
    // nothing.
    if (!saveNow) return;
    saveNow = false;
    ++generation;
    for (int i = 0; i < 10; ++i)
      PlayerPrefs::SetString("SerializedState-" + std::to_string(i), "{\"generation\":" + std::to_string(generation) + "}");
  }
};

TEST_F(PlayerPrefsTest, FacadeReadsBackWhatWasWrittenAndOpensTheDataFolderFile) {
  PlayerPrefs::SetInt("last-loaded-level-index", 4);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("SerializedState-Pickaxe", "{\"level\":3}");
  EXPECT_EQ(PlayerPrefs::GetInt("last-loaded-level-index"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Pickaxe"), "{\"level\":3}");
  // The key exists but holds a float, so the integer getter falls back to the default and does not
  // convert 0.75.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
  EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
  PlayerPrefs::DeleteKey("volume");
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
  // No frame has run in this test, so the explicit save is what puts the values on disk; the
  // deletion further down needs one for the same reason.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk(file, "SerializedState-Pickaxe"), "{\"level\":3}");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("last-loaded-level-index"));
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk(file, "SerializedState-Pickaxe"), std::nullopt);
}

// Many writes in a frame become one transaction at its end; a frame without writes commits nothing.
TEST_F(PlayerPrefsTest, OneTransactionPerFrameThatChangedSomething) {
  auto* saver = Create("SaveController").AddComponent<TenRecordSaver>();
  // Lets a first frame pass before the count is taken, so work done at start-up is not mistaken
  // for the saver's commit.
  Step();
  uint64_t before = store().commitCount();
  saver->saveNow = true;
  Step();
  EXPECT_EQ(store().commitCount(), before + 1);
  EXPECT_EQ(OnDisk(file, "SerializedState-9"), "{\"generation\":1}");
  Step(5);
  EXPECT_EQ(store().commitCount(), before + 1);

  // Outside a frame a write waits for the next frame's end.
  PlayerPrefs::SetString("SerializedState-0", "later");
  // The second store still finds the old text, which shows that the write is pending and not yet
  // committed.
  EXPECT_EQ(OnDisk(file, "SerializedState-0"), "{\"generation\":1}");
  Step();
  EXPECT_EQ(OnDisk(file, "SerializedState-0"), "later");
}

// The store commits after the behaviours have answered pause and quit, so their saves are on disk.
class SavesOnPauseAndQuit : public MonoBehaviour {
 public:
  void OnApplicationPause(bool paused) override {
    if (paused) PlayerPrefs::SetString("paused", "saved");
  }
  void OnApplicationQuit() override { PlayerPrefs::SetString("quit", "saved"); }
};

TEST_F(PlayerPrefsTest, PauseAndQuitCommitWhatBehavioursSaved) {
  Create("SaveController").AddComponent<SavesOnPauseAndQuit>();
  Step();
  // The behaviour writes inside this call, so the commit must follow the callbacks; the other
  // order would leave "paused" out of the file.
  world().SetPaused(true);  // no frame runs while paused: only the pause itself can commit
  EXPECT_EQ(OnDisk(file, "paused"), "saved");
  world().SetPaused(false);
  world().QuitNow();
  EXPECT_EQ(OnDisk(file, "quit"), "saved");
}

TEST_F(PlayerPrefsTest, DestroyingTheWorldCommitsPendingWrites) {
  {
    // No frame runs in this scope and nothing calls Save, so the destructor is the only thing left
    // that can commit the value.
    World other(std::make_unique<ManualClock>());
    other.persistentDataPath = folder.path().string();
    PlayerPrefs::SetInt("written-last", 1);  // `other` is the current world now
  }
  PreferencesStore reader;
  reader.Open(file);
  EXPECT_EQ(reader.GetInt("written-last"), 1);
}

TEST_F(PlayerPrefsTest, UnusableDataFolderKeepsPreferencesInMemoryWithAnError) {
  testing::WriteBytes(folder.File("a-file"), "x");
  // A regular file stands where a parent folder is needed, so creating "profile" beneath it must
  // fail. The change takes effect because no preference has been touched yet.
  world().persistentDataPath = folder.File("a-file") + "/profile";
  PlayerPrefs::SetInt("k", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "cannot create the data folder"));
  Step();  // the frame's commit has nowhere to go and must not fail
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
}

TEST_F(PlayerPrefsTest, AStoreWithNoFileSaysSoInItsStatus) {
  testing::WriteBytes(folder.File("a-file"), "x");
  world().persistentDataPath = folder.File("a-file");  // a file where the folder should be
  PlayerPrefs::SetInt("k", 2);
  Step();
  const SaveStatus status = GetSaveStatus(world());
  EXPECT_TRUE(status.memoryOnly);
  EXPECT_NE(status.lastError.find("can't be made"), std::string::npos) << status.lastError;
}

// The play lost is counted from the last commit that reached the file, not from the last frame that
// had nothing to write: here a save at 0 s, 40 quiet seconds, then saves that fail for 30 s.
TEST_F(PlayerPrefsTest, UnsavedSecondsCountFromTheLastCommitThatReachedTheFile) {
  PlayerPrefs::SetInt("k", 1);
  Step();
  tw.StepSeconds(40);
  std::filesystem::remove(file);
  std::filesystem::remove(file + "-wal");
  std::filesystem::remove(file + "-shm");
  std::filesystem::create_directory(file);  // in the file's way: every commit fails from now on
  PlayerPrefs::SetInt("k", 2);
  tw.StepSeconds(30);
  const SaveStatus status = GetSaveStatus(world());
  EXPECT_TRUE(status.pending);
  EXPECT_NEAR(status.unsavedSeconds, 70, 0.5);
}

TEST_F(PlayerPrefsTest, ExplicitOpenChoosesTheFile) {
  ASSERT_TRUE(world().Subsystem<WorldPreferences>().Open(":memory:"));
  PlayerPrefs::SetInt("k", 1);
  Step();
  // SetUp still points the world at the folder, so the absent file proves that the explicit choice
  // won over the default path.
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Sets or, given null, removes an environment variable for the length of a scope and then puts the
// former state back. It keeps the name as a bare pointer, so the caller's string must outlive it;
// the literals used here do.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    // An empty optional means the variable did not exist, which is restored by removing it and not
    // by setting it to an empty string.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectoryTest, ChosenThenXdgThenHome) {
  struct Case {
    const char* chosen;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/saves", "/xdg", "/home/p", "/saves"},
      {"", "/xdg", "/home/p", "/xdg/frostpick"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/frostpick"},  // a relative XDG_DATA_HOME is ignored
      {"", nullptr, "/home/p", "/home/p/.local/share/frostpick"},
      {"", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Both guards end with each pass of the loop, so no case sees the values of the one before it.
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(DataDirectory(c.chosen), c.expected);
  }
}

}  // namespace
}  // namespace engine
