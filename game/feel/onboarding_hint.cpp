/*
 * Builds a drag hint and a goal pin on one canvas and decides every frame whether each may show.
 * Awake reads the stored flag, builds both objects once and starts the idle clock. Update first
 * brings the shared facts up to date (the last press, reduced motion, whether a building's menu
 * shows), then UpdateDragHint and UpdatePin read them, so that order matters. The objects are only
 * switched on and off after that, and the pin's place is worked out afresh in each frame it shows.
 */
#include "game/feel/onboarding_hint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "game/buildings/building.h"
#include "game/buildings/building_trigger.h"
#include "game/buildings/game_context_menu.h"
#include "game/feel/game_settings.h"
#include "game/feel/menu_placement.h"
#include "game/feel/pause_menu.h"
#include "game/feel/ui_build.h"
#include "game/world/avatar/input_controller.h"
#include "game/feel/next_goal.h"

namespace frostpick {
namespace {

constexpr int kSortingOrder = 30;  // over the HUD, under the pause screen
constexpr float kTrack = 220;      // canvas units the fingertip slides
constexpr engine::Color kPanel{0.07f, 0.1f, 0.18f, 0.85f};
constexpr engine::Color kGold{1.0f, 0.84f, 0.3f, 1};
// The height is the stem's 60 plus the box's 56, as Build lays them out; UpdatePin reckons with it
// to keep the box under the HUD, so change them together.
constexpr engine::Vector2 kPinSize{440, 116};  // the stem and the box above it
constexpr float kEdge = 12;                    // canvas units the pin keeps from the screen's edges

}  // namespace

void OnboardingHint::Reflect(engine::Fields<OnboardingHint>& f) {
  f.Field("idleSeconds", &OnboardingHint::idleSeconds).Field("pinHeight", &OnboardingHint::pinHeight);
}

// The flag is read before Build, which uses it to set the hint's first state. Starting the idle
// clock at now makes the pin wait the full idleSeconds after creation.
void OnboardingHint::Awake() {
  dragLearned_ = engine::PlayerPrefs::GetInt(kDragLearnedKey, 0) != 0;
  Build();
  lastPress_ = engine::Time::realtimeSinceStartupAsDouble();
}

void OnboardingHint::Build() {
  engine::GameObject& canvas = UiBuild::Canvas("HintCanvas", transform(), kSortingOrder);
  canvas_.Reset(canvas.GetComponent<engine::Canvas>());
  engine::Transform& root = canvas.transform();

  engine::GameObject& hint =
      UiBuild::Rect("DragHint", root, {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 70}, .size = {520, 150}});
  hint.AddComponent<engine::Image>()->color = kPanel;
  // 260 units long: the fingertip's middle travels 220, and the track runs 20 past it at either
  // end.
  UiBuild::Image("Track", hint.transform(), {.anchor = {0.5f, 1}, .position = {0, -45}, .size = {kTrack + 40, 6}},
                 {1, 1, 1, 0.35f});
  finger_.Reset(&UiBuild::Image("Finger", hint.transform(), {.anchor = {0.5f, 1}, .position = {0, -45}, .size = {44, 44}},
                                {1, 1, 1, 0.95f})
                     .gameObject());
  UiBuild::Label("Text", hint.transform(), {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 18}, .size = {500, 50}},
                 "Drag anywhere to walk", 34);
  dragHint_.Reset(&hint);
  hint.SetActive(!dragLearned_);

  // The pivot is the middle of the bottom edge, so the position UpdatePin sets is the spot the pin
  // points at, with the stem and box rising from it.
  engine::GameObject& pin = UiBuild::Rect("GoalPin", root, {.pivot = {0.5f, 0}, .size = {kPinSize.x, 120}});
  UiBuild::Image("Stem", pin.transform(), {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {8, 60}}, kGold);
  UiBuild::Image("Head", pin.transform(), {.anchor = {0.5f, 0}, .pivot = {0.5f, 0.5f}, .size = {22, 22}}, kGold);
  engine::Image& box =
      UiBuild::Image("Box", pin.transform(), {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 60}, .size = {kPinSize.x, 56}}, kPanel);
  pinText_.Reset(&UiBuild::Label("Text", box.transform(), {.size = {kPinSize.x - 10, 56}}, "Bring ice here", 30, kGold));
  pin_.Reset(&pin);
  pin.SetActive(false);
}

void OnboardingHint::Update() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  if (engine::Input::GetMouseButton(0)) lastPress_ = now;
  // The settings are loaded only when their revision moves; the field starts at ~0u so that the
  // first Update normally loads them.
  if (settingsRevision_ != GameSettings::Revision()) {
    settingsRevision_ = GameSettings::Revision();
    reducedMotion_ = GameSettings::Load().reducedMotion;
  }
  // A building's menu is what the player looks at then: the hints make way, not to lie over it.
  const std::vector<GameContextMenu*>& menus = GameContextMenu::Enabled();
  menuShown_ = std::any_of(menus.begin(), menus.end(), [](const GameContextMenu* m) { return m->IsShown(); });
  UpdateDragHint(now);
  UpdatePin(now);
}

void OnboardingHint::UpdateDragHint(double now) {
  engine::GameObject* hint = dragHint_.get();
  if (!hint) return;
  // Learning runs before the visibility test below, so steering counts even in a frame where the
  // hint is hidden. The flag is written once, since this block is skipped afterwards.
  if (!dragLearned_) {
    if (!input_) input_.Reset(engine::FindObjectOfType<InputController>());
    const InputController* input = input_.get();
    if (input && input->Dir() != engine::Vector2(0.0f)) {
      dragLearned_ = true;
      engine::PlayerPrefs::SetInt(kDragLearnedKey, 1);
    }
  }
  const PauseMenu* pause = PauseMenu::Current();
  const bool show = !dragLearned_ && !(pause && pause->IsOpen()) && !menuShown_;
  if (hint->activeSelf() != show) hint->SetActive(show);
  if (!show) return;
  // The fingertip presses, slides across and lifts, over and over.
  const double phase = std::fmod(now, 1.6) / 1.6;
  if (auto* rect = finger_.get() ? finger_->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition({static_cast<float>((phase - 0.5) * kTrack), -45});
}

void OnboardingHint::UpdatePin(double now) {
  engine::GameObject* pin = pin_.get();
  engine::Canvas* canvas = canvas_.get();
  if (!pin || !canvas) return;
  const PauseMenu* pause = PauseMenu::Current();
  const BuildingTrigger* site = NextGoalSite();
  const engine::Camera* camera = engine::Camera::main();
  bool show = site && camera && now - lastPress_ >= idleSeconds && !(pause && pause->IsOpen()) && !menuShown_;
  engine::Vector3 screen(0.0f);
  if (show) {
    // A point behind the camera still gets screen coordinates, but they mean nothing, so only a
    // positive depth lets the pin show.
    screen = camera->WorldToScreenPoint(site->transform().position() + engine::Vector3(0, pinHeight, 0));
    show = screen.z > 0;
  }
  if (pin->activeSelf() != show) pin->SetActive(show);
  // The text is set only when the goal changes, not in each frame the pin shows.
  if (show && pinText_ && site->building && pinnedSite_.get() != site) {
    pinnedSite_.Reset(const_cast<BuildingTrigger*>(site));
    pinText_->SetText(std::string("Build the ") + site->building->gameObject().name());
  }
  if (!show) return;
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  const engine::Vector2 half(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  // With reduced motion the pin stands still: its place says enough.
  const float bob = reducedMotion_ ? 0.0f : static_cast<float>(std::sin(now * 4.0) * 10.0);
  // Kept whole on the screen: near an edge the pin slides along it rather than leave.
  const engine::Vector2 size = canvas->size();
  // Pixels from the bottom-left become canvas units from the centre: on a 1920x1080 screen at
  // scale 1.5, (1500, 900) gives (360, 240). The bob is added before the clamps so that it cannot
  // carry the pin past an edge.
  engine::Vector2 at = (engine::Vector2(screen.x, screen.y) - half) / scale + engine::Vector2(0, bob);
  // Half the pin's width is kept inside on both sides: on a canvas 1280 wide, x stays within -408
  // and 408.
  at.x = std::clamp(at.x, -size.x * 0.5f + kPinSize.x * 0.5f + kEdge, size.x * 0.5f - kPinSize.x * 0.5f - kEdge);
  // Never over the HUD: its top stays under the HUD's band.
  engine::Vector2 freeLo, freeHi;
  MenuPlacement::FreeArea("HUD", freeLo, freeHi);
  const float top = (freeHi.y - engine::Screen::height() * 0.5f) / scale;
  // This is the height of the pin's foot, so the whole pin is taken off the upper limit: with the
  // HUD's band ending at 300, the foot goes no higher than 184.
  at.y = std::clamp(at.y, -size.y * 0.5f + kEdge, std::max(top, -size.y * 0.5f + kEdge) - kPinSize.y);
  if (auto* rect = pin->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
}

}  // namespace frostpick
