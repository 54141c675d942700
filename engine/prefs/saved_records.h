#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class World;

// The records of a saved game's file, for tools that show, export or replace them (the program's
// `saves` command). The caller holds the folder's DataLock, so no game writes the file meanwhile.
struct SavedRecord {
  enum class Kind { Int, Float, String };
  std::string key;
  Kind kind = Kind::String;
  int32_t i = 0;
  float f = 0;
  std::string s;
};

// Every record of the file at `path`, sorted by key; none when there is no file. False (with `error`)
// when the file can't be read as a store.
bool ReadSavedRecords(const std::string& path, std::vector<SavedRecord>& records, std::string& error);
// Makes the file hold exactly `records`, in one transaction: all of them or, on failure, what it held.
bool ReplaceSavedRecords(const std::string& path, const std::vector<SavedRecord>& records, std::string& error);
// Every record of the world's store as the game holds it now, committed or not, sorted by key (what a
// browser page keeps when it closes, or exports).
std::vector<SavedRecord> LiveSavedRecords(World& world);

}  // namespace engine
