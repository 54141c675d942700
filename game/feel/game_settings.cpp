/*
 * Reads and writes the player's settings through PlayerPrefs and counts each save. Load builds a
 * fresh copy that callers may edit; nothing reaches the store until Save writes all the fields and
 * raises the revision. Code that applies settings can compare Revision with the last value it saw
 * and call Load when they differ.
 */
#include "game/feel/game_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/player_prefs.h"
#include "game/core/world_state.h"

namespace frostpick {
namespace {
// One world's: its settings live in its own store.
struct SettingsState {
  uint32_t revision = 0;
  bool fullscreenAvailable = false;
};
const SettingsState& StateOrNone() { return Helpers::WorldState<SettingsState>::CurrentOrDefault(); }
}  // namespace

GameSettings GameSettings::Load() {
  GameSettings s;
  s.masterVolume = std::clamp(engine::PlayerPrefs::GetFloat(kMasterVolumeKey, s.masterVolume), 0.0f, 1.0f);
  // NaN passes through the clamp unchanged, since its comparisons are all false, so it is caught
  // here and replaced by the default.
  if (!std::isfinite(s.masterVolume)) s.masterVolume = GameSettings{}.masterVolume;
  s.soundEffects = engine::PlayerPrefs::GetInt(kSoundEffectsKey, 1) != 0;
  s.music = engine::PlayerPrefs::GetInt(kMusicKey, 1) != 0;
  s.fullscreen = engine::PlayerPrefs::GetInt(kFullscreenKey, 0) != 0;
  const float text = engine::PlayerPrefs::GetFloat(kTextSizeKey, 1);
  s.textSize = std::isfinite(text) ? std::clamp(text, 1.0f, 1.5f) : 1.0f;
  s.reducedMotion = engine::PlayerPrefs::GetInt(kReducedMotionKey, 0) != 0;
  return s;
}

void GameSettings::Save() const {
  engine::PlayerPrefs::SetFloat(kMasterVolumeKey, masterVolume);
  engine::PlayerPrefs::SetInt(kSoundEffectsKey, soundEffects ? 1 : 0);
  engine::PlayerPrefs::SetInt(kMusicKey, music ? 1 : 0);
  engine::PlayerPrefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  engine::PlayerPrefs::SetFloat(kTextSizeKey, textSize);
  engine::PlayerPrefs::SetInt(kReducedMotionKey, reducedMotion ? 1 : 0);
  // Raised after the writes, so whoever reloads on the new number reads the new values.
  ++Helpers::WorldState<SettingsState>::Current().revision;
}

void GameSettings::StepVolume(int steps) {
  // Snaps to whole steps: 0.83 with one step up gives round(8.3 + 1) = 9, so 0.9.
  const float v = std::round(masterVolume / kVolumeStep + static_cast<float>(steps)) * kVolumeStep;
  masterVolume = std::clamp(v, 0.0f, 1.0f);
}

uint32_t GameSettings::Revision() { return StateOrNone().revision; }
bool GameSettings::FullscreenAvailable() { return StateOrNone().fullscreenAvailable; }
void GameSettings::SetFullscreenAvailable(bool available) {
  Helpers::WorldState<SettingsState>::Current().fullscreenAvailable = available;
}

}  // namespace frostpick
