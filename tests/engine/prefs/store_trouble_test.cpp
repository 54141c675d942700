// Contents: a saved game that can be read but not written (read-only file and folder; a disk that
// takes no more bytes at start), loaded and kept trying, and writable again once the file is; the file
// deleted or replaced while the game runs, made anew with the whole state; names that SQLite could take
// for a URI.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/internal/preferences_store.h"
#include "tests/engine/prefs/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

class StoreTroubleTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string file = folder.File(PreferencesStore::kFileName);
  LogCapture log;

  void SaveLevel(int32_t level) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("level", level);
    ASSERT_TRUE(store.Commit());
  }
  int32_t LevelInFile() {
    PreferencesStore store;
    EXPECT_TRUE(store.Open(file));
    return store.GetInt("level", -1);
  }
};

// Exit codes of the children below: each bit one broken promise.
enum Broken { kNotOpened = 1, kNotReadOnly = 2, kNotLoaded = 4, kCommitClaimed = 8, kChangeLost = 16, kNotRetried = 32 };

// In a child: as root (CI, containers) it becomes nobody, so that the mode bits bind it as they bind
// anyone else.
void DropRootInChild() {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(64);
}

// The save holds level 3 and cannot be written: it must load read-only, take level 4 in memory and not
// claim to have saved it. Returns the Broken bits.
int OpenUnwritableSave(PreferencesStore& store, const std::string& file) {
  int broken = 0;
  if (!store.Open(file)) broken |= kNotOpened;
  if (!store.readOnly()) broken |= kNotReadOnly;
  if (store.GetInt("level") != 3) broken |= kNotLoaded;
  store.SetInt("level", 4);
  store.TryWritingAtNextCommit();
  if (store.Commit()) broken |= kCommitClaimed;
  return broken;
}

// Run in a child that can no longer write the folder.
[[noreturn]] void OpenWithoutWriteRights(const std::string& file) {
  DropRootInChild();
  PreferencesStore store;
  int broken = OpenUnwritableSave(store, file);
  if (!store.HasPendingChanges() || store.GetInt("level") != 4) broken |= kChangeLost;
  std::_Exit(broken);
}

TEST_F(StoreTroubleTest, AReadOnlySaveIsLoadedNotReplacedByAnEmptyGame) {
  SaveLevel(3);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  EXPECT_EXIT(OpenWithoutWriteRights(file), ::testing::ExitedWithCode(0), "");
  chmod(folder.path().c_str(), 0755);
  chmod(file.c_str(), 0644);
  EXPECT_EQ(LevelInFile(), 3) << "the file is untouched";
}

// A read-only open of the save leaves journal files beside it; once the file is writable again, saving
// works again: in the same run, and in the next one.
[[noreturn]] void WritableAgainAfterAReadOnlyOpen(const std::string& file) {
  DropRootInChild();
  int broken = 0;
  {
    PreferencesStore store;
    if (!store.Open(file)) std::_Exit(65);
    store.SetInt("level", 3);
    if (!store.Commit()) std::_Exit(66);
  }
  if (chmod(file.c_str(), 0444) != 0) std::_Exit(67);
  {
    PreferencesStore store;
    if (!store.Open(file) || !store.readOnly()) broken |= kNotReadOnly;
  }
  chmod(file.c_str(), 0644);
  {
    PreferencesStore store;  // the next start
    if (!store.Open(file) || store.readOnly()) broken |= kNotRetried;
    store.SetInt("level", 4);
    if (!store.Commit()) broken |= kNotRetried;
  }
  chmod(file.c_str(), 0444);
  {
    PreferencesStore store;  // made writable while the game runs
    if (!store.Open(file) || !store.readOnly()) broken |= kNotReadOnly;
    chmod(file.c_str(), 0644);
    store.SetInt("level", 5);
    store.TryWritingAtNextCommit();
    if (!store.Commit()) broken |= kChangeLost;
  }
  PreferencesStore reader;
  if (!reader.Open(file) || reader.readOnly() || reader.GetInt("level") != 5) broken |= kChangeLost;
  std::_Exit(broken);
}

TEST_F(StoreTroubleTest, ASaveOnceOpenedReadOnlyCanBeSavedAgain) {
  ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);  // the child may be another user
  EXPECT_EXIT(WritableAgainAfterAReadOnlyOpen(file), ::testing::ExitedWithCode(0), "");
}

// A name beginning "file:" is a file of that name, never a URI: not a database in memory, not a file
// elsewhere.
TEST_F(StoreTroubleTest, ANameThatLooksLikeAUriIsJustAFile) {
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const std::string name = "file:x.sqlite?mode=memory";
  {
    PreferencesStore store;
    EXPECT_TRUE(store.Open(name));
    store.SetInt("level", 7);
    EXPECT_TRUE(store.Commit());
  }
  const bool made = std::filesystem::is_regular_file(folder.path() / name);
  PreferencesStore reader;
  const bool read = reader.Open(name) && reader.GetInt("level") == 7;
  std::filesystem::current_path(was);
  EXPECT_TRUE(made) << "the file is named as given, in the working directory";
  EXPECT_TRUE(read);
  EXPECT_EQ(reader.path(), (folder.path() / name).string());
}

// A disk that takes no byte more at start (the file size limit stands in for a full disk, root or not):
// the save loads read-only; once bytes can be written again, the next commit writes what was pending.
[[noreturn]] void OpenOnAFullDisk(const std::string& file) {
  signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of ending the process
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit full{0, limit.rlim_max};
  if (setrlimit(RLIMIT_FSIZE, &full) != 0) std::_Exit(64);
  PreferencesStore store;
  int broken = OpenUnwritableSave(store, file);
  setrlimit(RLIMIT_FSIZE, &limit);  // space again
  store.TryWritingAtNextCommit();
  if (!store.Commit() || store.readOnly()) broken |= kNotRetried;
  store.Close();
  PreferencesStore reader;
  if (!reader.Open(file) || reader.GetInt("level") != 4) broken |= kChangeLost;
  std::_Exit(broken);
}

TEST_F(StoreTroubleTest, AFullDiskAtStartLoadsTheSaveAndKeepsTryingToWrite) {
  SaveLevel(3);
  EXPECT_EXIT(OpenOnAFullDisk(file), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(LevelInFile(), 4);
}

// Six saves used to go into the unlinked file and the folder was empty at exit.
TEST_F(StoreTroubleTest, AFileDeletedDuringPlayIsMadeAnewWithTheWholeState) {
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetString("SerializedState-Pickaxe", R"({"level":2})");
  store.SetInt("level", 3);
  ASSERT_TRUE(store.Commit());
  std::filesystem::remove_all(folder.path());
  store.SetInt("level", 4);
  ASSERT_TRUE(store.Commit());
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "was deleted or replaced"));
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file));
  EXPECT_EQ(reader.GetInt("level"), 4);
  EXPECT_EQ(reader.GetString("SerializedState-Pickaxe"), R"({"level":2})") << "unchanged records come back too";
}

TEST_F(StoreTroubleTest, AFileReplacedDuringPlayGetsTheWholeState) {
  PreferencesStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("level", 3);
  store.SetInt("gold", 9);
  ASSERT_TRUE(store.Commit());
  const std::string other = folder.File("other.sqlite");
  {
    PreferencesStore stranger;
    ASSERT_TRUE(stranger.Open(other));
    stranger.SetInt("level", 99);
    stranger.SetInt("strangers-only", 1);
  }
  std::filesystem::rename(other, file);
  store.SetInt("level", 5);
  ASSERT_TRUE(store.Commit());
  PreferencesStore reader;
  ASSERT_TRUE(reader.Open(file));
  EXPECT_EQ(reader.GetInt("level"), 5);
  EXPECT_EQ(reader.GetInt("gold"), 9);
  EXPECT_FALSE(reader.HasKey("strangers-only")) << "the file holds this game's state, nothing else";
}

}  // namespace
}  // namespace engine
