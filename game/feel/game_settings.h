#pragma once
#include <cstdint>
#include <string_view>

namespace frostpick {

// The player's settings, kept in the preferences store under keys of their own ("Settings." + name),
// apart from the saved progress ("SerializedState-" records): --reset-progress keeps them.
struct GameSettings {
  static constexpr std::string_view kMasterVolumeKey = "Settings.MasterVolume";
  static constexpr std::string_view kSoundEffectsKey = "Settings.SoundEffects";
  static constexpr std::string_view kMusicKey = "Settings.Music";
  static constexpr std::string_view kFullscreenKey = "Settings.Fullscreen";
  static constexpr std::string_view kTextSizeKey = "Settings.TextSize";
  static constexpr std::string_view kReducedMotionKey = "Settings.ReducedMotion";
  static constexpr float kVolumeStep = 0.1f;
  static constexpr float kReducedMotionTweens = 0.35f;  // what reduced motion shortens the UI's tweens to

  float masterVolume = 0.8f;  // 0..1
  bool soundEffects = true;
  bool music = true;
  bool fullscreen = false;    // the window build only
  float textSize = 1;         // 1, 1.25 or 1.5: what the UI's text grows by
  bool reducedMotion = false; // no camera nudge or shake, shorter tweens

  // The stored settings; a key never written reads as its default, a volume outside 0..1 is clamped.
  static GameSettings Load();
  // Writes them all (the store commits them at the end of the frame) and counts a change.
  void Save() const;
  // Moves the volume by `steps` × kVolumeStep within 0..1, rounded to the step.
  void StepVolume(int steps);
  // Goes up by one whenever Save runs anywhere in the process: appliers reload when it moves.
  static uint32_t Revision();
  // Whether the fullscreen switch means anything here (a window run sets it).
  static bool FullscreenAvailable();
  static void SetFullscreenAvailable(bool available);
};

}  // namespace frostpick
