/*
 * Forwards static calls to the store of the world that is current at the time of the call. The
 * first call, even a read, opens that store.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/core/world.h"
#include "engine/prefs/internal/world_preferences.h"

namespace engine {
namespace {

// Looked up on each call instead of cached, because the store lives only as long as its world.
PreferencesStore& Store() { return World::Current().Subsystem<WorldPreferences>().store(); }

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  // The caller gets its own copy, which later writes or deletes can't change.
  return std::string(Store().GetString(key, defaultValue));
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
// Goes through WorldPreferences, not the store, so that lastSaved_ is updated too.
bool PlayerPrefs::Save() { return World::Current().Subsystem<WorldPreferences>().Save(); }

}  // namespace engine
