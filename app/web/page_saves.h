#pragma once
// The page's saved game as a whole document (the `saves export` format): kept in the page's
// synchronous storage when the page closes (restored before the next start, as it is newer than the
// IndexedDB copy), handed to the player as a file, and taken back from one.
#include <string>
#include <vector>

#include "engine/prefs/saved_records.h"

namespace frostpick {

// Writes `document` where a closing page's write still lands.
void KeepSnapshot(const std::string& document);
// Before the game opens its store: a document the last page kept replaces the file in `folder`, and
// the page then copies it to IndexedDB (and forgets the document once that copy is done). A document
// that cannot be read is dropped with a warning; the file is left as it was.
void RestoreSnapshot(const std::string& folder);
// Offers the records to the player as a file download.
void ExportSave(const std::vector<engine::SavedRecord>& records);
// A document the player chose: checked whole; when good it is kept for the next start and "" is
// returned, else what is wrong with it, in the player's words.
std::string CheckImport(const std::string& text);

}  // namespace frostpick
