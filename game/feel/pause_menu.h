#pragma once
#include <string>
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "game/feel/game_settings.h"

namespace engine {
template <class T>
class Fields;
class GameObject;
class TextMeshLabel;
}  // namespace engine

namespace frostpick {

// The pause screen of the play scene. It builds its own canvas when created: a pause button in the
// top-right corner (left of any buttons the HUD keeps there) and, while paused, a dimmed full-screen
// panel with "Resume", sound effects on/off, music on/off, the master volume (− and +), the text size,
// reduced motion, fullscreen (where the platform has it) and "Main menu" (shown when a game-state
// manager runs the game; it switches to MAIN_MENU), laid out inside the safe area.
//
// Opening stops game time (time scale 0; the frames, the UI and the sounds go on) and saves the game
// as going to the background does; closing gives the time scale back. Esc reaches it through
// ToggleCurrent. Settings changes are stored at once (GameSettings).
class PauseMenu : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<PauseMenu>& f);

  // The HUD whose top-right buttons the pause button keeps clear of.
  std::string hudName = "HUD";
  // The same panel as the main menu's settings: a "Settings" button in the corner, the panel titled
  // "Settings" with "Back" in place of "Resume", no "Main menu", and game time and the save left alone.
  bool settingsOnly = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void Toggle() { IsOpen() ? Close() : Open(); }
  // Open, or asking whether to leave: either way the game below is held.
  bool IsOpen() const { return open_ || asking_; }

  // The pause menu of the scene now playing in the running world, or nullptr.
  static PauseMenu* Current();
  // Esc: toggles the current pause menu; false when there is none (the caller pauses its own way).
  static bool ToggleCurrent();

  // What the panel shows, for tests and the buttons.
  engine::GameObject* Panel() const { return panel_.get(); }
  engine::GameObject* PauseButton() const { return pauseButton_.get(); }
  engine::GameObject* MenuButton() const { return menuButton_.get(); }
  engine::GameObject* FullscreenButton() const { return fullscreenButton_.get(); }
  const GameSettings& Settings() const { return settings_; }

  // The panel's buttons, by what they do (the buttons call them).
  void ToggleSoundEffects();
  void ToggleMusic();
  void ChangeVolume(int steps);
  void ToggleFullscreen();
  void CycleTextSize();  // 100 %, 125 %, 150 %, round again
  void ToggleReducedMotion();
  // Asks before the level is left for the main menu ("Stay" / "Leave"): a tap too many must not end a
  // play. Game time stops while it asks, as on the pause screen.
  void AskToLeave();
  bool IsAsking() const { return asking_; }
  engine::GameObject* ConfirmPanel() const { return confirm_.get(); }
  void Stay();
  // Leaves for the main menu behind the full-screen mask.
  void Leave();
  void BackToMenu() { AskToLeave(); }

 private:
  void Build();
  void ShowAsSettings();
  // Places the panel's rows inside the safe area: one column where its height holds them, else two.
  void Layout();
  void Refresh();
  void SaveGame();

  GameSettings settings_;
  bool open_ = false;
  bool asking_ = false;
  engine::Ref<engine::GameObject> confirm_;
  float timeScaleBefore_ = 1;
  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::GameObject> pauseButton_;
  engine::Ref<engine::GameObject> menuButton_;
  engine::Ref<engine::GameObject> fullscreenButton_;
  engine::Ref<engine::TextMeshLabel> soundCaption_;
  engine::Ref<engine::TextMeshLabel> musicCaption_;
  engine::Ref<engine::TextMeshLabel> volumeCaption_;
  engine::Ref<engine::TextMeshLabel> fullscreenCaption_;
  engine::Ref<engine::TextMeshLabel> textSizeCaption_;
  engine::Ref<engine::TextMeshLabel> motionCaption_;
  engine::Ref<engine::GameObject> box_;
  std::vector<engine::Ref<engine::GameObject>> rows_;
  int laidOutWidth_ = -1, laidOutHeight_ = -1;
};

}  // namespace frostpick
