/*
 * Runs the pause screen, its settings rows and the question asked before leaving for the main
 * menu. Awake registers the menu for its world, loads the settings and builds both panels once;
 * from then on they are only shown and hidden. A settings button changes settings_, saves it and
 * calls Refresh, which writes the captions, applies the text size and motion, and ends in Layout.
 * Open and AskToLeave stop the game's clock after keeping its speed in timeScaleBefore_, and
 * Close, Stay or OnDestroy gives it back. With settingsOnly the same rows serve as a settings
 * screen and the clock is left alone.
 */
#include "game/feel/pause_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/text_fit.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/tween/sequence.h"
#include "game/core/mediator.h"
#include "game/core/scene_tools.h"
#include "game/core/world_state.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/message_fade_mask_to.h"
#include "game/gamestate/transitions/transition.h"
#include "game/feel/save_transfer.h"
#include "game/feel/ui_build.h"
#include "game/persistence/save_controller.h"

namespace frostpick {
namespace {

constexpr int kSortingOrder = 40;  // over the HUD and the hints, under the full-screen mask
constexpr engine::Color kDim{0.02f, 0.03f, 0.06f, 0.62f};
constexpr engine::Color kBox{0.07f, 0.1f, 0.18f, 0.96f};
constexpr engine::Vector2 kButtonSize{440, 64};
constexpr float kRowGap = 14;
constexpr float kTitle = 64;
constexpr float kPadding = 24;
constexpr float kMargin = 20;  // canvas units from the screen's edges, as the HUD keeps
constexpr float kGap = 10;
// In rising order, which CycleTextSize relies on to find the size after the current one.
constexpr float kTextSizes[] = {1.0f, 1.25f, 1.5f};
constexpr float kLeaveFade = 0.3f;  // seconds, as the HUD's menu button covered the screen

std::string OnOff(const char* what, bool on) { return std::string(what) + (on ? ": on" : ": off"); }

}  // namespace

namespace {
// The pause menu of one world's play scene.
struct CurrentPauseMenu {
  // Set by the menu's Awake and read by Current, which gives null in a world where no menu has
  // registered, so callers have to check.
  engine::Ref<PauseMenu> menu;
};
}  // namespace

void PauseMenu::Reflect(engine::Fields<PauseMenu>& f) {
  f.Field("hudName", &PauseMenu::hudName).Field("settingsOnly", &PauseMenu::settingsOnly);
}

PauseMenu* PauseMenu::Current() { return Helpers::WorldState<CurrentPauseMenu>::CurrentOrDefault().menu.get(); }

// The result tells the caller whether a menu took the toggle; a disabled menu counts as none.
bool PauseMenu::ToggleCurrent() {
  PauseMenu* menu = Current();
  if (!menu || !menu->isActiveAndEnabled()) return false;
  menu->Toggle();
  return true;
}

// The order matters: Refresh writes the loaded settings into captions that Build creates. It also
// applies the stored text size and motion as the scene starts, long before the panel is opened.
void PauseMenu::Awake() {
  Helpers::WorldState<CurrentPauseMenu>::Current().menu.Reset(this);
  settings_ = GameSettings::Load();
  Build();
  Refresh();
}

void PauseMenu::Start() {
  if (settingsOnly) ShowAsSettings();
  // The HUD may hold buttons of its own in the top-right corner (a menu button): the pause button
  // goes to their left rather than under them.
  const engine::GameObject* hud = engine::GameObject::Find(hudName);
  // Without a HUD or a button to move, the pause button stays in the corner where Build put it.
  auto* button = pauseButton_ ? pauseButton_->GetComponent<engine::RectTransform>() : nullptr;
  if (!hud || !button) return;
  float right = kMargin;
  const engine::Transform& root = hud->transform();
  for (int i = 0; i < root.childCount(); ++i) {
    const engine::GameObject& child = root.GetChild(i)->gameObject();
    const auto* rect = child.GetComponent<engine::RectTransform>();
    // Only shown children pinned exactly to the top-right corner count; stretched or otherwise
    // anchored ones are passed over.
    if (!child.activeSelf() || !rect || rect->anchorMin != engine::Vector2(1, 1) || rect->anchorMax != engine::Vector2(1, 1)) continue;
    // Measures how far the child's left edge lies from the screen's right edge, plus a gap, and
    // keeps the largest. A child at x = -20, 150 wide with its pivot at the right, gives 20 + 150
    // + 10, so the pause button ends 180 from the edge.
    right = std::max(right, -rect->anchoredPosition().x + rect->sizeDelta.x * rect->pivot.x + kGap);
  }
  button->SetAnchoredPosition({-right, -kMargin});
}

// Turns the built pause screen into a settings screen by rewriting its captions. The children are
// looked up by the names Build gives them, so renaming \"Title\" or \"Resume\" there would
// silently leave the old words here.
void PauseMenu::ShowAsSettings() {
  auto caption = [](engine::GameObject* object, const char* text) {
    if (auto* label = object ? object->GetComponentInChildren<engine::TextMeshLabel>() : nullptr) label->SetText(text);
  };
  engine::GameObject* pause = pauseButton_.get();
  caption(pause, "Settings");
  // Wider than the pause button's "II": the button and its caption grow, kept in the corner.
  constexpr engine::Vector2 kSize{170, 60};
  if (auto* rect = pause ? pause->GetComponent<engine::RectTransform>() : nullptr) {
    rect->sizeDelta = kSize;
    // Setting the position to itself has the rect laid out again for its new sizeDelta, as Layout
    // does for the title.
    rect->SetAnchoredPosition(rect->anchoredPosition());
  }
  if (engine::Transform* label = pause ? pause->transform().Find("Caption") : nullptr)
    if (auto* rect = label->gameObject().GetComponent<engine::RectTransform>()) {
      rect->sizeDelta = kSize;
      rect->SetAnchoredPosition({0, 0});
    }
  if (auto* box = box_.get()) {
    if (engine::Transform* title = box->transform().Find("Title")) caption(&title->gameObject(), "Settings");
    if (engine::Transform* resume = box->transform().Find("Resume")) caption(&resume->gameObject(), "Back");
  }
  // Lays the rows out again, with the main-menu row left out while settingsOnly is set.
  Refresh();
}

void PauseMenu::OnDestroy() {
  // A scene left while paused must not leave the game's clock stopped.
  if ((open_ || asking_) && !settingsOnly) engine::Time::SetTimeScale(timeScaleBefore_);
  open_ = asking_ = false;
}

// Creates every object of both panels, hidden. The order of the slot and row calls is the order of
// the rows on screen, as Layout walks rows_ from first to last. Captions that depend on a setting
// start empty and wait for Refresh.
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
  engine::GameObject& boxObject = UiBuild::Image("Box", panel.transform(), {.size = {520, 680}}, kBox).gameObject();
  box_.Reset(&boxObject);
  engine::Transform& box = boxObject.transform();
  UiBuild::Label("Title", box, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -kPadding}, .size = {480, kTitle}},
                 "Paused", 48);

  // Each row is a slot the layout places; its controls sit inside it.
  auto slot = [&](const char* name) -> engine::Transform& {
    engine::GameObject& s = UiBuild::Rect(name, box, {.size = kButtonSize});
    rows_.emplace_back(&s);
    return s.transform();
  };
  auto row = [&](const char* name, const std::string& caption, auto action) -> engine::Button& {
    engine::Button& b = UiBuild::Button("Button", slot(name), {.size = kButtonSize}, caption);
    b.onClick.Add(action, this);
    return b;
  };
  row("Resume", "Resume", [this] { Close(); });
  soundCaption_.Reset(row("SoundEffects", "", [this] { ToggleSoundEffects(); }).GetComponentInChildren<engine::TextMeshLabel>());
  musicCaption_.Reset(row("Music", "", [this] { ToggleMusic(); }).GetComponentInChildren<engine::TextMeshLabel>());

  // The two 80-wide buttons leave 280 of the slot's 440 between them, enough for the 260-wide
  // caption.
  engine::Transform& volume = slot("Volume");
  engine::Button& down = UiBuild::Button("VolumeDown", volume, {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {80, 64}}, "-", 40);
  down.onClick.Add([this] { ChangeVolume(-1); }, this);
  engine::Button& up = UiBuild::Button("VolumeUp", volume, {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .size = {80, 64}}, "+", 40);
  up.onClick.Add([this] { ChangeVolume(1); }, this);
  volumeCaption_.Reset(&UiBuild::Label("Caption", volume, {.size = {260, 64}}, "", 30));

  textSizeCaption_.Reset(row("TextSize", "", [this] { CycleTextSize(); }).GetComponentInChildren<engine::TextMeshLabel>());
  motionCaption_.Reset(row("ReducedMotion", "", [this] { ToggleReducedMotion(); }).GetComponentInChildren<engine::TextMeshLabel>());
  engine::Button& fullscreen = row("Fullscreen", "", [this] { ToggleFullscreen(); });
  // The slot is kept, not the button inside it: Layout skips inactive slots, so hiding the slot
  // closes the gap, while hiding the button alone would leave an empty row.
  fullscreenButton_.Reset(&fullscreen.transform().parent()->gameObject());
  fullscreenCaption_.Reset(fullscreen.GetComponentInChildren<engine::TextMeshLabel>());
  // Where the platform can hand the save out and take one back (the browser page): two half buttons.
  if (SaveTransfer::Available()) {
    engine::Transform& transfer = slot("SaveTransfer");
    // 440 / 2 - 8 makes each button 212 wide, with 16 between the two.
    const engine::Vector2 half{kButtonSize.x / 2 - 8, kButtonSize.y};
    UiBuild::Button("ExportSave", transfer, {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = half}, "Export save", 28)
        .onClick.Add([] { SaveTransfer::Export(); }, this);
    UiBuild::Button("ImportSave", transfer, {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .size = half}, "Import save", 28)
        .onClick.Add([] { SaveTransfer::Import(); }, this);
  }
  engine::Button& menu = row("MainMenu", "Main menu", [this] { BackToMenu(); });
  menuButton_.Reset(&menu.transform().parent()->gameObject());
  panel.SetActive(false);

  engine::GameObject& confirm = UiBuild::Stretched("LeavePanel", root);
  confirm_.Reset(&confirm);
  UiBuild::Stretched("Dim", confirm.transform()).AddComponent<engine::Image>()->color = kDim;
  engine::Transform& ask = UiBuild::Image("Box", confirm.transform(), {.size = {520, 300}}, kBox).transform();
  UiBuild::Label("Question", ask, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -kPadding}, .size = {480, 110}},
                 "Leave this level?\nWhat you built stays.", 38);
  // Stay hangs to the left of the middle and Leave to the right, each by its inner corner, 10
  // units off, so 20 lie between them.
  UiBuild::Button("Stay", ask, {.anchor = {0.5f, 0}, .pivot = {1, 0}, .position = {-10, kPadding}, .size = {220, 72}}, "Stay")
      .onClick.Add([this] { Stay(); }, this);
  UiBuild::Button("Leave", ask, {.anchor = {0.5f, 0}, .pivot = {0, 0}, .position = {10, kPadding}, .size = {220, 72}}, "Leave")
      .onClick.Add([this] { Leave(); }, this);
  confirm.SetActive(false);
}

// Follows a resized window or a turned device; changes of the rows themselves reach Layout through
// Refresh.
void PauseMenu::Update() {
  if (engine::Screen::width() != laidOutWidth_ || engine::Screen::height() != laidOutHeight_) Layout();
}

// Sizes the box for the rows now shown, centres it in the safe area and fills it column by column.
// It works while the panel is closed too, because rows are tested by their own active flag and not
// by their parents'.
void PauseMenu::Layout() {
  laidOutWidth_ = engine::Screen::width();
  laidOutHeight_ = engine::Screen::height();
  engine::GameObject* boxObject = box_.get();
  auto* boxRect = boxObject ? boxObject->GetComponent<engine::RectTransform>() : nullptr;
  if (!boxRect) return;
  int shown = 0;
  for (const auto& r : rows_)
    if (r && r->activeSelf()) ++shown;
  // As many rows to a column as the safe area's height holds; a wide, low screen gets two columns.
  const engine::screen_layout::Rect safe = engine::screen_layout::SafeArea();
  const float room = safe.size().y - 2 * kPadding - kTitle;
  // The last row needs no gap after it, hence the extra kRowGap. A safe area 720 high leaves 608
  // of room, and 622 / 78 gives 7 rows to a column.
  const int perColumn = std::max(1, static_cast<int>((room + kRowGap) / (kButtonSize.y + kRowGap)));
  // Both divisions round up. Nine rows at 7 to a column need 2 columns of 5 rows, in a box 976 by
  // 502. Two columns are the limit, so on a very low screen a column may hold more than perColumn.
  const int columns = std::min(std::max(1, (shown + perColumn - 1) / perColumn), 2);
  const int rows = (shown + columns - 1) / columns;
  const float columnWidth = kButtonSize.x + 2 * kPadding;
  const engine::Vector2 size{columnWidth * static_cast<float>(columns),
                             kTitle + 2 * kPadding + static_cast<float>(rows) * (kButtonSize.y + kRowGap)};
  boxRect->sizeDelta = size;
  // The safe area is measured from the screen's bottom-left corner and the box from its centre, so
  // half the screen is taken off.
  boxRect->SetAnchoredPosition(safe.centre() - engine::screen_layout::ScreenUnits() * 0.5f);
  // The title goes with the box's top: set again, it is laid out for the box's new size, not left where
  // the top of a taller box stood (above a two-column box, outside it).
  if (engine::Transform* title = boxObject->transform().Find("Title"))
    if (auto* rect = title->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -kPadding});
  int i = 0;
  for (const auto& r : rows_) {
    engine::GameObject* row = r.get();
    if (!row || !row->activeSelf()) continue;
    const int column = i / rows, line = i % rows;
    ++i;
    const float x = -size.x * 0.5f + columnWidth * (static_cast<float>(column) + 0.5f);
    // Half a gap goes above the first row and half below the last. In the box 502 high, the first
    // row's middle is at 117 and the fifth's at -195, which leaves kPadding under the last button.
    const float y = size.y * 0.5f - kPadding - kTitle - kRowGap * 0.5f - (kButtonSize.y + kRowGap) * (static_cast<float>(line) + 0.5f);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, y});
  }
}

// The one place where settings_ reaches the captions, the text scale and the transitions' speed,
// so each change to settings_ has to be followed by a call.
void PauseMenu::Refresh() {
  if (auto* l = soundCaption_.get()) l->SetText(OnOff("Sound effects", settings_.soundEffects));
  if (auto* l = musicCaption_.get()) l->SetText(OnOff("Music", settings_.music));
  // Rounded rather than cut, so a volume held as 0.6999 still reads 70 %.
  if (auto* l = volumeCaption_.get())
    l->SetText("Volume " + std::to_string(static_cast<int>(std::lround(settings_.masterVolume * 100))) + " %");
  if (auto* l = fullscreenCaption_.get()) l->SetText(OnOff("Fullscreen", settings_.fullscreen));
  if (auto* b = fullscreenButton_.get()) b->SetActive(GameSettings::FullscreenAvailable());
  if (auto* l = textSizeCaption_.get())
    l->SetText("Text size " + std::to_string(static_cast<int>(std::lround(settings_.textSize * 100))) + " %");
  if (auto* l = motionCaption_.get()) l->SetText(OnOff("Reduced motion", settings_.reducedMotion));
  if (auto* b = menuButton_.get()) b->SetActive(!settingsOnly && GameStateManagement::GameStateManager::Instance() != nullptr);
  engine::text_fit::SetUserScale(settings_.textSize);
  GameStateManagement::Transitions::Transition::SetDurationScale(settings_.reducedMotion ? GameSettings::kReducedMotionTweens : 1.0f);
  // Comes last, because the calls above may have shown or hidden the fullscreen and main-menu
  // rows.
  Layout();
}

// A second call while open must do nothing: it would keep the stopped clock's 0 as the speed to
// return to.
void PauseMenu::Open() {
  if (open_) return;
  open_ = true;
  // Loaded afresh because each button saves this whole copy, and a stale one would write old
  // values over newer ones.
  settings_ = GameSettings::Load();
  Refresh();
  if (auto* p = panel_.get()) p->SetActive(true);
  if (auto* b = pauseButton_.get()) b->SetActive(false);
  if (settingsOnly) return;  // nothing plays below the main menu's settings
  // Read before the clock is stopped on the next line, or Close would have only 0 to restore.
  timeScaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  SaveGame();
}

void PauseMenu::Close() {
  if (asking_) return Stay();  // Esc while asking: stay
  // With nothing open there is no kept speed to return to, and going on would set the clock to an
  // outdated one.
  if (!open_) return;
  open_ = false;
  if (!settingsOnly) engine::Time::SetTimeScale(timeScaleBefore_);
  if (auto* p = panel_.get()) p->SetActive(false);
  if (auto* b = pauseButton_.get()) b->SetActive(true);
}

// A scene without a save controller simply pauses without saving.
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

// The buttons pass 1 or -1; the caption then shows whatever StepVolume made of it.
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

// The last size not above the current one decides, and the one after it is taken: 1.0 goes to
// 1.25, then 1.5, then back to 1.0. A size between two steps, such as 1.1, goes up to 1.25. The
// 0.01 allows for a stored value that comes back slightly low.
void PauseMenu::CycleTextSize() {
  size_t next = 0;
  for (size_t i = 0; i < std::size(kTextSizes); ++i)
    if (settings_.textSize >= kTextSizes[i] - 0.01f) next = (i + 1) % std::size(kTextSizes);
  settings_.textSize = kTextSizes[next];
  settings_.Save();
  Refresh();
}

void PauseMenu::ToggleReducedMotion() {
  settings_.reducedMotion = !settings_.reducedMotion;
  settings_.Save();
  Refresh();
}

// Asks either straight from play or from the open pause screen, which it replaces. A settings
// screen has no level to leave.
void PauseMenu::AskToLeave() {
  if (asking_ || settingsOnly) return;
  // With the pause screen open the clock already stands at 0 and the real speed is kept; reading
  // it again would make Stay return to a stopped game.
  if (!open_) timeScaleBefore_ = engine::Time::timeScale();
  open_ = false;
  asking_ = true;
  engine::Time::SetTimeScale(0);
  if (auto* p = panel_.get()) p->SetActive(false);
  if (auto* b = pauseButton_.get()) b->SetActive(false);
  if (auto* c = confirm_.get()) c->SetActive(true);
}

// Goes back to play, not to the pause screen, even when the question was asked from there.
void PauseMenu::Stay() {
  if (!asking_) return;
  asking_ = false;
  engine::Time::SetTimeScale(timeScaleBefore_);
  if (auto* c = confirm_.get()) c->SetActive(false);
  if (auto* b = pauseButton_.get()) b->SetActive(true);
}

// Stay comes first to restore the clock and clear asking_, so OnDestroy has nothing left to undo
// when the scene closes. Without a state manager, leaving amounts to staying.
void PauseMenu::Leave() {
  Stay();
  auto* manager = GameStateManagement::GameStateManager::Instance();
  if (!manager) return;
  // Covered while the play scene closes, uncovered by the menu as it opens; the bus is weakly held,
  // for the switch closes this scene.
  engine::Ref<Helpers::Mediator> bus(SceneTools::FindWithComponent<Helpers::Mediator>("Mediator"));
  if (bus) bus->Post(GUI::Message_FadeMaskTo(1, kLeaveFade));
  // The wait of 0.35 s outlasts the 0.3 s cover, so the mask is fully drawn before it is lifted.
  // The callback holds only the bus and not this menu, which may be gone by then.
  engine::Sequence::Create().AppendInterval(kLeaveFade + 0.05f).AppendCallback([bus] {
    if (bus) bus->Post(GUI::Message_FadeMaskTo(0, kLeaveFade));
  });
  // Asked for at once, without waiting for the mask to finish covering.
  manager->SwitchToState(GameStateManagement::GameState::MAIN_MENU);
}

}  // namespace frostpick
