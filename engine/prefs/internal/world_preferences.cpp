/*
 * Ties one preferences store to the life of a world. The store opens on first use; the frame hook,
 * the pause and quit listeners and Save() then all go through Commit(), which also notes when a
 * transaction last succeeded. opened_ means that opening was tried, not that it worked:
 * memoryOnly_ holds the reason when no file backs the store.
 */
#include "engine/prefs/internal/world_preferences.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/internal/data_directory.h"

namespace engine {

WorldPreferences::WorldPreferences(World& world) : world_(world) {
  hook_ = world_.AddHook(FramePhase::EndOfFrame, [this] { CommitIfOpen(); });
  pauseListener_ = world_.applicationPaused.Add([this](bool) {
    store_.TryWritingAtNextCommit();
    CommitIfOpen();
  });
  quitListener_ = world_.applicationQuitting.Add([this] {
    store_.TryWritingAtNextCommit();
    CommitIfOpen();
  });
}

WorldPreferences::~WorldPreferences() {
  // The callbacks capture `this`, so they go before the members they use are destroyed.
  world_.RemoveHook(hook_);
  world_.applicationPaused.Remove(pauseListener_);
  world_.applicationQuitting.Remove(quitListener_);
  // store_ commits what is still pending as it closes.
}

bool WorldPreferences::Open(const std::string& path, PreferencesStore::Options options) {
  opened_ = true;
  lastSaved_ = world_.time().realtimeSinceStartup;
  const bool backed = store_.Open(path, options);
  memoryOnly_ = backed ? std::string() : store_.lastError();
  return backed;
}

PreferencesStore& WorldPreferences::store() {
  if (opened_) return store_;
  // Set before anything can fail, so a missing folder is tried and logged once, not on every call.
  opened_ = true;
  std::string folder = DataDirectory(world_.persistentDataPath);
  if (folder.empty()) {
    memoryOnly_ = "no data folder is known (set --data-dir, XDG_DATA_HOME or HOME)";
    Log::Error("Preferences store: " + memoryOnly_ + "; preferences are kept in memory only and will not be saved");
    return store_;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    memoryOnly_ = "the data folder '" + folder + "' can't be made: " + ec.message();
    Log::Error("Preferences store: cannot create the data folder '" + folder + "' (" + ec.message() +
               "); preferences are kept in memory only and will not be saved");
    return store_;
  }
  Open((std::filesystem::path(folder) / PreferencesStore::kFileName).string());
  return store_;
}

bool WorldPreferences::Save() {
  store().TryWritingAtNextCommit();
  return Commit();
}

void WorldPreferences::CommitIfOpen() {
  // A world that never used its preferences gets no file just because a frame ended.
  if (opened_) Commit();
}

bool WorldPreferences::Commit() {
  // From the last commit that reached the file: a frame with nothing new to write says nothing of the
  // play since then, which the next save (the one that may fail) is about to write.
  const uint64_t before = store_.commitCount();
  const bool ok = store_.Commit();
  // Commit() also succeeds with nothing to write, so only a moved counter counts as a save. With a
  // commit at 100 s and a failed one at 130 s, unsavedSeconds() then gives 30.
  if (store_.commitCount() != before) lastSaved_ = world_.time().realtimeSinceStartup;
  return ok;
}

double WorldPreferences::unsavedSeconds() const {
  return store_.HasPendingChanges() ? world_.time().realtimeSinceStartup - lastSaved_ : 0.0;
}

}  // namespace engine
