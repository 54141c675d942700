/*
 * Gives the program a view of a world's saves without exposing the store. GetSaveStatus() only
 * looks, while the other calls go through Subsystem() and open the store if nothing has yet.
 */
#include "engine/prefs/save_status.h"

#include "engine/core/world.h"
#include "engine/prefs/internal/world_preferences.h"

namespace engine {

SaveStatus GetSaveStatus(World& world) {
  SaveStatus status;
  WorldPreferences* found = world.FindSubsystem<WorldPreferences>();
  if (!found || !found->opened()) return status;  // nothing was ever stored: nothing to lose
  WorldPreferences& prefs = *found;
  // opened() was checked above, so store() returns at once and opens nothing here.
  const PreferencesStore& store = prefs.store();
  if (store.isOpen() || store.readOnly()) status.path = store.path();
  status.readOnly = store.readOnly();
  status.pending = store.HasPendingChanges();
  status.unsavedSeconds = prefs.unsavedSeconds();
  status.lastError = store.lastError();
  // Overrides the store's own error: when the data folder fails, the store's Open() is never
  // reached and knows no reason.
  if (!prefs.memoryOnly().empty()) {
    status.memoryOnly = true;
    status.lastError = prefs.memoryOnly();
  }
  return status;
}

SaveStatus OpenSaveStore(World& world) {
  world.Subsystem<WorldPreferences>().store();
  return GetSaveStatus(world);
}

unsigned long long SaveCommitCount(World& world) { return world.Subsystem<WorldPreferences>().store().commitCount(); }

bool SaveNow(World& world) { return world.Subsystem<WorldPreferences>().Save(); }

}  // namespace engine
