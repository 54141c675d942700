#pragma once
#include <string>

namespace engine {

class World;

// How the world's saved game stands, for the program to tell the player.
struct SaveStatus {
  std::string path;           // the store's file; empty while it lives in memory only
  bool readOnly = false;      // the file was read but can't be written: progress is not saved until it can
  bool pending = false;       // changes the file has not seen
  double unsavedSeconds = 0;  // real seconds of play the file lacks (0 when nothing is pending)
  std::string lastError;      // why the last open or save failed; empty after one that worked
  // No file backs the store (it could not be opened or made at all): nothing of this run is saved.
  // `lastError` says why.
  bool memoryOnly = false;
};

// Never opens the store: a world whose store was never used has nothing saved and nothing to lose.
SaveStatus GetSaveStatus(World& world);
// Opens the world's store now, as its first PlayerPrefs call would (so that what is wrong with it is
// known at start), and returns its status.
SaveStatus OpenSaveStore(World& world);
// How many transactions the world's store has committed since it opened (0 when it never did): a
// program that copies the file elsewhere (the browser's storage) copies again when this moves. Reads
// one counter, so it may be asked every frame.
unsigned long long SaveCommitCount(World& world);
// Saves the world's store now, as PlayerPrefs::Save() does for the running world. False when the
// save failed (GetSaveStatus says why).
bool SaveNow(World& world);

}  // namespace engine
