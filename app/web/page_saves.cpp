/*
 * Carries the saved game between the page and the save file as one document: restoring and
 * importing both parse it into records before anything is overwritten, and an accepted import
 * waits as the kept snapshot until RestoreSnapshot runs.
 */
#include "app/web/page_saves.h"

#include <cstdlib>

#include "app/saves_document.h"
#include "engine/core/log.h"
#include "engine/gl/web/page.h"
#include "engine/prefs/data_lock.h"

namespace frostpick {

void KeepSnapshot(const std::string& document) { frostpick_page_keep_snapshot(document.c_str()); }

void RestoreSnapshot(const std::string& folder) {
  char* kept = frostpick_page_kept_snapshot();
  if (!kept) return;
  const std::string text = kept;
  // The returned text is this function's to free, so it is copied first and released ahead of the
  // early returns below.
  std::free(kept);
  std::vector<engine::SavedRecord> records;
  std::string error;
  if (!FromSavesDocument(text, records, error)) {
    engine::Log::Warning("The save kept by the last page can't be read (" + error + "); the browser's copy is used");
    frostpick_page_forget_snapshot();
    return;
  }
  if (!engine::ReplaceSavedRecords(engine::SaveFilePath(folder), records, error)) {
    engine::Log::Error("The save kept by the last page could not be restored: " + error);
    return;  // kept for the next start
  }
  frostpick_page_keep_saves();
}

void ExportSave(const std::vector<engine::SavedRecord>& records) {
  std::string text, error;
  if (!ToSavesDocument(records, text, error)) {
    engine::Log::Error("The save could not be exported: " + error);
    return;
  }
  frostpick_page_download("frostpick-save.json", text.c_str());
}

std::string CheckImport(const std::string& text) {
  std::vector<engine::SavedRecord> records;
  std::string error;
  // The size is tested first, so an oversized text is not parsed and leaves `error` empty, which
  // selects the "far too large" wording.
  if (text.size() > kMaxSavesDocumentBytes || !FromSavesDocument(text, records, error))
    return "This file is not a Frostpick save (" + (error.empty() ? std::string("far too large") : error) + ").";
  // What is kept is the records written out again, not the player's own text.
  std::string document;
  if (!ToSavesDocument(records, document, error)) return "This save cannot be kept here (" + error + ").";
  KeepSnapshot(document);
  return "";
}

}  // namespace frostpick
