/*
 * Builds the level select screen in code and keeps it in step with the saved progress. Awake finds
 * the level manager and runs Build, which creates the widgets and ends in Refresh; OnEnable
 * refreshes them again at later showings. Refresh turns progress into colours, texts and clickable
 * buttons and then calls Layout, which Update repeats when the screen size changes. The back
 * button and Choose share choosing_, so the first of them to start leaving blocks the other.
 */
#include "game/gamestate/screens/level_select_controller.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "game/core/text_compose.h"
#include "game/feel/ui_build.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/levels/level_flow_controller.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/gamestate/levels/level_progress.h"
#include "game/gamestate/ngui_fullscreen_mask.h"

namespace frostpick {
namespace {

using GameStateManagement::GameState;
using GameStateManagement::GameStateManager;
using GUI::NGUIFullscreenMask;
using UiBuild::Place;

constexpr int kSortingOrder = 20;  // over the menus' widgets, under the full-screen mask
constexpr engine::Color kBackdrop{0.09f, 0.16f, 0.27f, 1};
constexpr engine::Color kCardOpen{0.14f, 0.25f, 0.42f, 1};
constexpr engine::Color kCardNext{0.85f, 0.5f, 0.18f, 1};
constexpr engine::Color kCardLocked{0.12f, 0.14f, 0.19f, 1};
constexpr engine::Color kGold{1, 0.88f, 0.45f, 1};
constexpr engine::Color kDim{0.6f, 0.66f, 0.76f, 1};
// The grey-blue small print is unreadable on the orange of the card to play next: dark ink there.
constexpr engine::Color kInkOnNext{0.09f, 0.12f, 0.2f, 1};
constexpr engine::Vector2 kCard{300, 190};
constexpr float kGap = 24;
constexpr float kTop = 130;  // canvas units kept for the title and the back button
// Rounds of the levels the closing card has been shown for.
constexpr const char* kClosingShownKey = "closing-card-rounds";

// A round is complete when every level has been won once more, so the lowest win count is the
// number of rounds: wins of 3, 2 and 2 make 2, and one level without a win makes 0. An empty list
// gives 0 without asking about level 0.
int32_t RoundsWon(int32_t count) {
  int32_t fewest = count > 0 ? LevelProgress::TimesWon(0) : 0;
  for (int32_t i = 1; i < count; ++i) fewest = std::min(fewest, LevelProgress::TimesWon(i));
  return fewest;
}

}  // namespace

std::string LevelSelectController::RecordsText(int32_t level) {
  const int32_t won = LevelProgress::TimesWon(level);
  // Returning here keeps the best time and ice from being read for a level without a win.
  if (won == 0) return "Not won yet";
  std::string out = "Best " + LevelProgress::ClockText(LevelProgress::BestPlayTime(level)) + " · Ice ";
  TextCompose::AppendDecimal(out, LevelProgress::BestIceMined(level));
  out += " · Won ";
  TextCompose::AppendDecimal(out, won);
  out += "×";
  return out;
}

void LevelSelectController::Awake() {
  // The manager must be found before Build, which takes the number and names of the cards from it.
  manager_.Reset(engine::FindObjectOfType<LevelManager>());
  Build();
}

void LevelSelectController::OnEnable() {
  // A choice leaves choosing_ set, so without this reset the screen would ignore presses when it
  // is shown again.
  choosing_ = false;
  NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeOut(); });
  if (canvas_) Refresh();
}

void LevelSelectController::Build() {
  engine::GameObject& canvas = UiBuild::Canvas("LevelSelectCanvas", transform(), kSortingOrder);
  canvas_ = &canvas;
  UiBuild::Image("Backdrop", UiBuild::Stretched("Full", canvas.transform()).transform(), {.size = {0, 0}}, kBackdrop)
      .GetComponent<engine::RectTransform>()
      ->Stretch();
  UiBuild::Label("Title", canvas.transform(), {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -30}, .size = {600, 70}},
                 "LEVELS", 56, kGold);
  back_ = &UiBuild::Button("Back", canvas.transform(),
                           {.anchor = {0, 1}, .pivot = {0, 1}, .position = {24, -30}, .size = {150, 64}}, "MENU", 30);
  // The handler holds a Ref and tests it, so a click does nothing once the Ref is empty.
  back_->onClick.Add([ref = engine::Ref<LevelSelectController>(this)] {
    if (!ref || ref->choosing_) return;
    ref->choosing_ = true;
    NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeIn(0.5f); });
    if (GameStateManager* manager = GameStateManager::Instance()) manager->SwitchToState(GameState::MAIN_MENU);
  });
  // Without a manager or a level list the screen is still built, with no cards.
  const int32_t count = manager_ && manager_->levels ? manager_->levels->Length() : 0;
  for (int32_t i = 0; i < count; ++i) {
    engine::Button& button = UiBuild::Button("Card " + std::to_string(i + 1), canvas.transform(), {.size = kCard}, "", 20);
    engine::Transform& at = button.transform();
    Card card;
    card.button = &button;
    card.status = &UiBuild::Label("Number", at, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -14}, .size = {270, 30}},
                                  "LEVEL " + std::to_string(i + 1), 22, kDim);
    card.title = &UiBuild::Label("Name", at, {.anchor = {0.5f, 0.5f}, .position = {0, 12}, .size = {280, 50}},
                                 (*manager_->levels)[i] ? (*manager_->levels)[i]->displayName : "", 34);
    card.records = &UiBuild::Label("Records", at, {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 16}, .size = {280, 40}},
                                   "", 19, kDim);
    // The index is captured by value, so each button keeps the number of its own level.
    button.onClick.Add([ref = engine::Ref<LevelSelectController>(this), i] {
      if (ref) ref->Choose(i);
    });
    // A card is added even for an empty level entry, so a position in cards_ is also the level's
    // index. Refresh, Layout and Choose rely on this.
    cards_.push_back(card);
  }
  // The closing card, over everything else of the screen.
  engine::GameObject& closing = UiBuild::Stretched("ClosingCard", canvas.transform());
  closing_ = &closing;
  UiBuild::Image("Dim", closing.transform(), {.size = {0, 0}}, {0.02f, 0.03f, 0.06f, 0.8f})
      .GetComponent<engine::RectTransform>()
      ->Stretch();
  engine::Image& box = UiBuild::Image("Box", closing.transform(), {.size = {640, 380}}, {0.07f, 0.1f, 0.18f, 0.98f});
  UiBuild::Label("Heading", box.transform(), {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -28}, .size = {600, 70}},
                 "EVERY LEVEL BUILT", 46, kGold);
  UiBuild::Label("Text", box.transform(), {.position = {0, 20}, .size = {580, 120}},
                 "The beacons shine on every field.\nA new round begins: each level costs more\nevery time you win it.", 26);
  closingButton_ = &UiBuild::Button("Continue", box.transform(),
                                    {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 28}, .size = {300, 70}}, "ON WE GO", 32);
  closingButton_->onClick.Add([ref = engine::Ref<LevelSelectController>(this)] {
    if (ref) ref->CloseClosingCard();
  });
  // Hidden until Refresh, called next, finds a completed round that has not been announced.
  closing.SetActive(false);
  Refresh();
}

// A null result also means that the closing card is not showing, and Choose uses it as that test.
engine::Button* LevelSelectController::ClosingCardButton() const {
  return closing_ && closing_->activeSelf() ? closingButton_.get() : nullptr;
}

void LevelSelectController::CloseClosingCard() {
  if (!closing_) return;
  const int32_t count = static_cast<int32_t>(cards_.size());
  // The number of rounds is stored instead of a yes or no, so the card can come back after a later
  // round.
  engine::PlayerPrefs::SetInt(kClosingShownKey, RoundsWon(count));
  closing_->SetActive(false);
}

void LevelSelectController::Refresh() {
  const int32_t count = static_cast<int32_t>(cards_.size());
  // Settled before the loop, because the colours of each card depend on whether it is the next
  // one.
  next_ = LevelProgress::NextToPlay(count);
  for (int32_t i = 0; i < count; ++i) {
    Card& card = cards_[static_cast<size_t>(i)];
    card.unlocked = LevelProgress::Unlocked(i);
    // Locked is tested first, so a locked card never gets the orange of the next one.
    if (auto* image = card.button ? card.button->GetComponent<engine::Image>() : nullptr)
      image->color = !card.unlocked ? kCardLocked : i == next_ ? kCardNext : kCardOpen;
    if (card.button) card.button->interactable = card.unlocked;
    if (card.records) card.records->SetText(card.unlocked ? RecordsText(i) : "Locked: win the level before");
    if (card.title) card.title->color = card.unlocked ? engine::Color{1, 1, 1, 1} : kDim;
    const engine::Color smallPrint = i == next_ && card.unlocked ? kInkOnNext : kDim;
    if (card.status) card.status->color = smallPrint;
    if (card.records) card.records->color = smallPrint;
  }
  // With 2 rounds won and 1 stored the card shows; closing it stores 2, and it stays away until
  // the lowest win count reaches 3.
  const bool roundDone = count > 0 && RoundsWon(count) > engine::PlayerPrefs::GetInt(kClosingShownKey, 0);
  if (closing_) closing_->SetActive(roundDone);
  Layout();
}

void LevelSelectController::Layout() {
  auto* root = canvas_ ? canvas_->GetComponent<engine::RectTransform>() : nullptr;
  if (!root) return;
  const engine::Vector2 size = root->size();
  // Screen pixels are kept here only to detect a change, while the placement uses canvas units.
  // They are stored before the return for an empty list, so a screen without cards is not laid out
  // again at each Update.
  laidOutFor_ = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  const int32_t count = static_cast<int32_t>(cards_.size());
  if (count == 0) return;
  // As many columns as fit, at most four; cards shrink to the space when even one row is too wide.
  int32_t columns = std::clamp(static_cast<int32_t>((size.x - kGap) / (kCard.x + kGap)), 1, 4);
  // A canvas taller than wide gets at most two columns.
  if (size.y > size.x) columns = std::min(columns, 2);
  // Rounds up, so a part-filled last row counts: 10 cards in 4 columns take 3 rows.
  const int32_t rows = (count + columns - 1) / columns;
  // The scale at which the columns, with a gap on both sides of each, fill the width exactly. On a
  // 1920 by 1080 canvas, 4 columns leave 1800 for 1200 units of card, so fitX is 1.5.
  const float fitX = (size.x - kGap * static_cast<float>(columns + 1)) / (kCard.x * static_cast<float>(columns));
  const float fitY = (size.y - kTop - kGap * static_cast<float>(rows + 1)) / (kCard.y * static_cast<float>(rows));
  // The tighter direction decides, within limits. For 3 rows on that canvas fitY is 854 / 570,
  // about 1.498, and the upper limit brings the scale to 1.4.
  const float scale = std::clamp(std::min(fitX, fitY), 0.5f, 1.4f);
  // Only the card is scaled, not the gap: at 1.4 a cell is 444 wide and 290 high.
  const engine::Vector2 cell = kCard * scale + engine::Vector2(kGap);
  const float top = size.y * 0.5f - kTop;
  for (int32_t i = 0; i < count; ++i) {
    engine::Button* button = cards_[static_cast<size_t>(i)].button.get();
    if (!button) continue;
    const int32_t col = i % columns, row = i / columns;
    auto* rect = button->GetComponent<engine::RectTransform>();
    // Anchoring to the middle makes the positions below offsets from the canvas centre.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    // Columns are spread evenly about the centre: 4 of them sit at -1.5, -0.5, 0.5 and 1.5 cells.
    // Rows go down from top, so with top at 410 and cells 290 high the first row is at 265.
    rect->SetAnchoredPosition({(static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * cell.x,
                               top - (static_cast<float>(row) + 0.5f) * cell.y});
    button->transform().SetLocalScale({scale, scale, 1});
  }
}

void LevelSelectController::Update() {
  const engine::Vector2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  if (screen != laidOutFor_) Layout();
}

void LevelSelectController::Choose(int32_t level) {
  // The lock is checked again here, so the rule does not depend on the button's interactable flag
  // alone.
  if (choosing_ || level < 0 || level >= static_cast<int32_t>(cards_.size()) || !LevelProgress::Unlocked(level)) return;
  if (ClosingCardButton()) return;
  GameStateManager* manager = GameStateManager::Instance();
  // This refusal comes before choosing_ is set, so a press during a running action can simply be
  // repeated later.
  if (!manager_ || !manager || manager->IsActionRunning()) return;
  choosing_ = true;
  // The pick comes before the switch, because LoadLevelSceneResponse reads the manager's current
  // level when its state is entered.
  LevelFlowController::Pick(*manager_, level);
  NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeIn(0.5f); });
  manager->SwitchToState(GameState::GAME__PLAYING);
}

}  // namespace frostpick
