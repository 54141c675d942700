/*
 * Copies saved games between stores and plain record lists. The two path functions each use a
 * short-lived store of their own, while LiveSavedRecords() reads the world's store in memory and
 * so includes uncommitted writes. Both readers share ToRecords(), which gives them the same order.
 */
#include "engine/prefs/saved_records.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/world.h"
#include "engine/prefs/internal/preferences_store.h"
#include "engine/prefs/internal/world_preferences.h"

namespace engine {

namespace {

// Every value of `store` as records, sorted by key.
void ToRecords(const PreferencesStore& store, std::vector<SavedRecord>& records) {
  store.ForEach([&](const std::string& key, PreferencesStore::Kind kind, int32_t i, float f, const std::string& s) {
    SavedRecord r;
    r.key = key;
    // Mapped by name because the numbering differs: Int is 1 in the store but 0 in SavedRecord, so
    // a cast would turn Int into Float.
    r.kind = kind == PreferencesStore::Kind::Int     ? SavedRecord::Kind::Int
             : kind == PreferencesStore::Kind::Float ? SavedRecord::Kind::Float
                                                     : SavedRecord::Kind::String;
    r.i = i;
    r.f = f;
    r.s = s;
    records.push_back(std::move(r));
  });
  std::sort(records.begin(), records.end(), [](const SavedRecord& a, const SavedRecord& b) { return a.key < b.key; });
}

}  // namespace

bool ReadSavedRecords(const std::string& path, std::vector<SavedRecord>& records, std::string& error) {
  records.clear();
  std::error_code ec;
  // Checked first because Open() would create a missing file.
  if (!std::filesystem::exists(path, ec)) return true;
  PreferencesStore store;
  if (!store.Open(path)) {
    error = "the saved game '" + path + "' can't be read: " + store.lastError();
    return false;
  }
  ToRecords(store, records);
  return true;
}

std::vector<SavedRecord> LiveSavedRecords(World& world) {
  std::vector<SavedRecord> records;
  ToRecords(world.Subsystem<WorldPreferences>().store(), records);
  return records;
}

bool ReplaceSavedRecords(const std::string& path, const std::vector<SavedRecord>& records, std::string& error) {
  PreferencesStore store;
  // Open() also returns true for a file that can be read but not written, hence the second test.
  if (!store.Open(path) || store.readOnly()) {
    error = "the saved game '" + path + "' can't be written: " + store.lastError();
    return false;
  }
  // Nothing reaches the file until Commit(), so the deletion and the new records share one
  // transaction. If a key occurs twice in `records`, the later one wins.
  store.DeleteAll();
  for (const SavedRecord& r : records) {
    if (r.kind == SavedRecord::Kind::Int) store.SetInt(r.key, r.i);
    else if (r.kind == SavedRecord::Kind::Float) store.SetFloat(r.key, r.f);
    else store.SetString(r.key, r.s);
  }
  if (!store.Commit()) {
    error = "the saved game '" + path + "' could not be written: " + store.lastError();
    return false;
  }
  return true;
}

}  // namespace engine
