#include "engine/prefs/save_status.h"

#include "engine/core/world.h"
#include "engine/prefs/internal/world_preferences.h"

namespace engine {

SaveStatus GetSaveStatus(World& world) {
  WorldPreferences& prefs = world.Subsystem<WorldPreferences>();
  const PreferencesStore& store = prefs.store();
  SaveStatus status;
  if (store.isOpen() || store.readOnly()) status.path = store.path();
  status.readOnly = store.readOnly();
  status.pending = store.HasPendingChanges();
  status.unsavedSeconds = prefs.unsavedSeconds();
  status.lastError = store.lastError();
  return status;
}

}  // namespace engine
