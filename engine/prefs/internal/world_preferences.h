#pragma once
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/internal/preferences_store.h"

namespace engine {

// The preferences store of one World (`world.Subsystem<WorldPreferences>()`), behind PlayerPrefs.
//
// Opening is lazy: the first call to store() opens "<data dir>/preferences.sqlite", where the data dir is
// DataDirectory(world.persistentDataPath), creating the folder if needed. Call Open() before that to
// choose the file (tests: a temporary file or ":memory:") or to open early.
//
// Changes are committed in one transaction at the end of every frame in which anything changed (an
// EndOfFrame hook, after the end-of-frame routines), when the application is paused or resumed, when it
// quits (after every behaviour's OnApplicationQuit), on Save(), and when the world is destroyed.
// Writes made later in the frame than the hook (OnDestroy of objects destroyed this frame, scene unloads)
// are committed with the next frame.
class WorldPreferences final : public WorldSubsystem {
 public:
  explicit WorldPreferences(World& world);
  ~WorldPreferences() override;
  WorldPreferences(const WorldPreferences&) = delete;
  WorldPreferences& operator=(const WorldPreferences&) = delete;

  // Opens the store at `path` (see PreferencesStore::Open); commits and replaces an open one.
  bool Open(const std::string& path, PreferencesStore::Options options = {});
  // The store, opened on first use. Lives as long as the world.
  PreferencesStore& store();
  // Commits now; false when the file could not be written (the changes stay pending).
  bool Save();
  bool opened() const { return opened_; }
  // Why no file backs the store (no data folder, one that can't be made, a file that can't be opened or
  // made at all): it lives in memory only and nothing is saved. Empty while a file backs it (read-only
  // included) or before it is opened.
  const std::string& memoryOnly() const { return memoryOnly_; }
  // Real seconds since the last commit that reached the file, or since it was opened when none has
  // (0 while nothing is pending).
  double unsavedSeconds() const;

 private:
  void CommitIfOpen();
  bool Commit();

  World& world_;
  PreferencesStore store_;
  bool opened_ = false;
  std::string memoryOnly_;
  double lastSaved_ = 0;  // world real time of the last commit that reached the file (or of the open)
  int hook_ = 0;
  ListenerHandle pauseListener_;
  ListenerHandle quitListener_;
};

}  // namespace engine
