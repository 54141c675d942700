/*
 * Builds the pause screen in code and keeps its buttons, the stored settings and the game clock in
 * step. Awake makes the menu the current one, loads the settings, builds the hidden panel and
 * fills its captions; Start then shifts the pause button clear of the HUD's own. Open and Close
 * stop and restore the time scale as a pair, guarded by open_. Each settings button changes
 * settings_, saves it and calls Refresh to rewrite the captions.
 */
#include "game/feel/pause_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "game/gamestate/game_state_manager.h"
#include "game/feel/ui_build.h"
#include "game/persistence/save_controller.h"

namespace frostpick {
namespace {

constexpr int kSortingOrder = 40;  // over the HUD and the hints, under the full-screen mask
constexpr engine::Color kDim{0.02f, 0.03f, 0.06f, 0.62f};
constexpr engine::Color kBox{0.07f, 0.1f, 0.18f, 0.96f};
constexpr engine::Vector2 kButtonSize{440, 64};
// Buttons are 64 high, so a step of 80 leaves 16 units between rows.
constexpr float kRow = 80;
constexpr float kMargin = 20;  // canvas units from the screen's edges, as the HUD keeps
constexpr float kGap = 10;

std::string OnOff(const char* what, bool on) { return std::string(what) + (on ? ": on" : ": off"); }

}  // namespace

engine::Ref<PauseMenu> PauseMenu::current_;

void PauseMenu::Reflect(engine::Fields<PauseMenu>& f) { f.Field("hudName", &PauseMenu::hudName); }

PauseMenu* PauseMenu::Current() { return current_.get(); }

bool PauseMenu::ToggleCurrent() {
  PauseMenu* menu = Current();
  // A disabled or inactive menu counts as none, so the caller also gets false then.
  if (!menu || !menu->isActiveAndEnabled()) return false;
  menu->Toggle();
  return true;
}

void PauseMenu::Awake() {
  // The menu that woke last becomes the current one.
  current_.Reset(this);
  settings_ = GameSettings::Load();
  Build();
  Refresh();
}

void PauseMenu::Start() {
  // The HUD may hold buttons of its own in the top-right corner (a menu button): the pause button
  // goes to their left rather than under them.
  const engine::GameObject* hud = engine::GameObject::Find(hudName);
  auto* button = pauseButton_ ? pauseButton_->GetComponent<engine::RectTransform>() : nullptr;
  if (!hud || !button) return;
  float right = kMargin;
  const engine::Transform& root = hud->transform();
  for (int i = 0; i < root.childCount(); ++i) {
    const engine::GameObject& child = root.GetChild(i)->gameObject();
    const auto* rect = child.GetComponent<engine::RectTransform>();
    // Only active direct children pinned to the top-right corner count, since the sum below reads
    // their position as an offset from that corner.
    if (!child.activeSelf() || !rect || rect->anchorMin != engine::Vector2(1, 1) || rect->anchorMax != engine::Vector2(1, 1)) continue;
    // Distance from the right edge to the child's left side, plus the gap. A button 72 wide with
    // pivot x 1 at -20 gives 20 + 72 + 10 = 102; the largest such distance wins.
    right = std::max(right, -rect->anchoredPosition().x + rect->sizeDelta.x * rect->pivot.x + kGap);
  }
  button->SetAnchoredPosition({-right, -kMargin});
}

void PauseMenu::OnDestroy() {
  // A scene left while paused must not leave the game's clock stopped.
  if (open_) engine::Time::SetTimeScale(timeScaleBefore_);
  open_ = false;
}

void PauseMenu::Build() {
  using UiBuild::Place;
  engine::GameObject& canvas = UiBuild::Canvas("PauseCanvas", transform(), kSortingOrder);
  engine::Transform& root = canvas.transform();

  engine::Button& pause = UiBuild::Button(
      "PauseButton", root, {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-kMargin, -kMargin}, .size = {72, 60}}, "II", 32);
  pause.onClick.Add([this] { Open(); }, this);
  pauseButton_.Reset(&pause.gameObject());

  engine::GameObject& panel = UiBuild::Stretched("PausePanel", root);
  panel_.Reset(&panel);
  // The dim takes every press that misses the buttons, so nothing reaches the game below.
  UiBuild::Stretched("Dim", panel.transform()).AddComponent<engine::Image>()->color = kDim;
  engine::Transform& box = UiBuild::Image("Box", panel.transform(), {.size = {520, 680}}, kBox).transform();
  UiBuild::Label("Title", box, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -24}, .size = {480, 60}},
                 "Paused", 48);

  // Height of the next row's centre above the middle of the box. The six rows land at 200, 120,
  // 40, -40, -120 and -200.
  float y = 200;
  // Captures y by reference and lowers it after each button, so the order of the calls is the
  // order on the panel.
  auto row = [&](const char* name, const std::string& caption, auto action) -> engine::Button& {
    engine::Button& b = UiBuild::Button(name, box, {.position = {0, y}, .size = kButtonSize}, caption);
    b.onClick.Add(action, this);
    y -= kRow;
    return b;
  };
  row("Resume", "Resume", [this] { Close(); });
  // The caption starts empty because Refresh writes it; the label is kept for that.
  soundCaption_.Reset(row("SoundEffects", "", [this] { ToggleSoundEffects(); }).GetComponentInChildren<engine::TextMeshLabel>());
  musicCaption_.Reset(row("Music", "", [this] { ToggleMusic(); }).GetComponentInChildren<engine::TextMeshLabel>());

  // This row shares one y among three parts: with centres at -180 and 180 and a width of 80, the
  // two buttons end at -220 and 220, flush with the 440-wide rows.
  engine::Button& down = UiBuild::Button("VolumeDown", box, {.position = {-180, y}, .size = {80, 64}}, "-", 40);
  down.onClick.Add([this] { ChangeVolume(-1); }, this);
  engine::Button& up = UiBuild::Button("VolumeUp", box, {.position = {180, y}, .size = {80, 64}}, "+", 40);
  up.onClick.Add([this] { ChangeVolume(1); }, this);
  volumeCaption_.Reset(&UiBuild::Label("Volume", box, {.position = {0, y}, .size = {260, 64}}, "", 30));
  // Stepped by hand, as the volume row was not made through the row helper.
  y -= kRow;

  engine::Button& fullscreen = row("Fullscreen", "", [this] { ToggleFullscreen(); });
  fullscreenButton_.Reset(&fullscreen.gameObject());
  fullscreenCaption_.Reset(fullscreen.GetComponentInChildren<engine::TextMeshLabel>());
  menuButton_.Reset(&row("MainMenu", "Main menu", [this] { BackToMenu(); }).gameObject());
  panel.SetActive(false);
}

// Copies settings_ to the captions and shows or hides the optional buttons. Rows keep the places
// Build gave them, so a hidden one leaves its slot empty.
void PauseMenu::Refresh() {
  if (auto* l = soundCaption_.get()) l->SetText(OnOff("Sound effects", settings_.soundEffects));
  if (auto* l = musicCaption_.get()) l->SetText(OnOff("Music", settings_.music));
  // Rounded rather than cut off, so a product of 69.999 reads as 70 and not 69.
  if (auto* l = volumeCaption_.get())
    l->SetText("Volume " + std::to_string(static_cast<int>(std::lround(settings_.masterVolume * 100))) + " %");
  if (auto* l = fullscreenCaption_.get()) l->SetText(OnOff("Fullscreen", settings_.fullscreen));
  if (auto* b = fullscreenButton_.get()) b->SetActive(GameSettings::FullscreenAvailable());
  if (auto* b = menuButton_.get()) b->SetActive(GameStateManagement::GameStateManager::Instance() != nullptr);
}

void PauseMenu::Open() {
  // A second Open would record the stopped clock's 0 as the scale to restore, and Close would then
  // leave the game frozen.
  if (open_) return;
  open_ = true;
  // Loaded again to pick up settings saved elsewhere since the last time.
  settings_ = GameSettings::Load();
  Refresh();
  // Must be read before the scale is set to 0.
  timeScaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  if (auto* p = panel_.get()) p->SetActive(true);
  if (auto* b = pauseButton_.get()) b->SetActive(false);
  SaveGame();
}

void PauseMenu::Close() {
  if (!open_) return;
  open_ = false;
  engine::Time::SetTimeScale(timeScaleBefore_);
  if (auto* p = panel_.get()) p->SetActive(false);
  if (auto* b = pauseButton_.get()) b->SetActive(true);
}

void PauseMenu::SaveGame() {
  if (auto* saver = engine::FindObjectOfType<Persistence::SaveController>()) saver->SaveGame();
}

void PauseMenu::ToggleSoundEffects() {
  settings_.soundEffects = !settings_.soundEffects;
  settings_.Save();
  Refresh();
}

void PauseMenu::ToggleMusic() {
  settings_.music = !settings_.music;
  settings_.Save();
  Refresh();
}

void PauseMenu::ChangeVolume(int steps) {
  settings_.StepVolume(steps);
  settings_.Save();
  Refresh();
}

void PauseMenu::ToggleFullscreen() {
  settings_.fullscreen = !settings_.fullscreen;
  settings_.Save();
  Refresh();
}

void PauseMenu::BackToMenu() {
  // Closing first gives the time scale back before the switch is requested. Without a manager,
  // closing is all that happens.
  Close();
  if (auto* manager = GameStateManagement::GameStateManager::Instance())
    manager->SwitchToState(GameStateManagement::GameState::MAIN_MENU);
}

ENGINE_COMPONENT(PauseMenu, engine::MonoBehaviour)

}  // namespace frostpick
