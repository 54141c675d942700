#include "game/feel/next_step_hint.h"

#include <algorithm>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/prefs/player_prefs.h"
#include "engine/core/application.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/text_mesh_label.h"
#include "game/buildings/building.h"
#include "game/buildings/shop_building.h"
#include "game/buildings/smithy_building.h"
#include "game/feel/onboarding_hint.h"
#include "game/feel/pause_menu.h"
#include "game/feel/ui_build.h"
#include "game/world/resources/pickup.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {
namespace {

constexpr int kSortingOrder = 30;  // with the drag hint: over the HUD, under the pause screen
constexpr engine::Color kPanel{0.07f, 0.1f, 0.18f, 0.85f};
// At the top, clear of the avatar and the sites in the middle of the view: between the HUD's corners on
// a wide screen, under its band on an upright one.
constexpr float kTopWide = 24;
constexpr float kTopUpright = 176;
constexpr const char* kTexts[] = {
    "Stand at the ice, facing it: you mine it",
    "Walk over the blocks to pick them up",
    "Stand on the yellow site to build",
    "The market is open: sell your ice there",
    "Gold buys a better pickaxe at the smithy",
};

template <class T>
bool AnyComplete(const std::vector<Building*>& buildings) {
  return std::any_of(buildings.begin(), buildings.end(), [](const Building* b) { return dynamic_cast<const T*>(b) && b->Complete(); });
}

}  // namespace

void NextStepHint::Awake() {
  step_ = std::clamp(engine::PlayerPrefs::GetInt(kStepKey, kMine), static_cast<int>(kMine), static_cast<int>(kDone));
  engine::GameObject& canvas = UiBuild::Canvas("StepCanvas", transform(), kSortingOrder);
  engine::GameObject& panel =
      UiBuild::Rect("StepHint", canvas.transform(), {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -kTopWide}, .size = {560, 72}});
  panel.AddComponent<engine::Image>()->color = kPanel;
  text_.Reset(&UiBuild::Label("Text", panel.transform(), {.size = {540, 64}}, "", 30));
  panel_.Reset(&panel);
  panel.SetActive(false);
}

bool NextStepHint::Ready(int32_t step) const {
  if (step == kSell) return AnyComplete<ShopBuilding>(Building::Enabled());
  if (step == kUpgrade) return AnyComplete<SmithyBuilding>(Building::Enabled());
  return step < kDone;
}

bool NextStepHint::Done(int32_t step) {
  const RucksackController* rucksack = rucksack_.get();
  const int32_t ice = rucksack ? rucksack->GetResourceAmount(ResourceType::ICEBLOCK) : 0;
  const int32_t gold = rucksack ? rucksack->GetResourceAmount(ResourceType::GOLD) : 0;
  int32_t deposited = 0;
  for (const Building* b : Building::Enabled()) deposited += b->ResourcesAdded();
  if (ice_ < 0) ice_ = ice, gold_ = gold, deposited_ = deposited;  // what the loaded game holds is no step
  bool done = false;
  switch (step) {
    case kMine: done = engine::FindObjectOfType<Pickup>() != nullptr || ice > ice_; break;
    case kPickUp: done = ice > ice_; break;
    case kBuild: done = deposited > deposited_; break;
    case kSell: done = gold > gold_; break;
    case kUpgrade: done = gold < gold_; break;
    default: break;
  }
  ice_ = ice;
  gold_ = gold;
  deposited_ = deposited;
  return done;
}

void NextStepHint::Advance() {
  ++step_;
  engine::PlayerPrefs::SetInt(kStepKey, step_);
}

void NextStepHint::Update() {
  if (!rucksack_) rucksack_.Reset(engine::FindObjectOfType<RucksackController>());
  if (step_ < kDone && Done(step_)) Advance();
  // The drag hint is kept while it stays in play; only without one is the scene searched.
  if (!drag_ || !drag_->gameObject().activeInHierarchy()) drag_.Reset(engine::FindObjectOfType<OnboardingHint>());
  const OnboardingHint* drag = drag_.get();
  const PauseMenu* pause = PauseMenu::Current();
  // One hint at a time: the drag hint first, and the goal pin while it points.
  const bool pinShown = drag && drag->GoalPin() && drag->GoalPin()->activeSelf();
  const bool show = step_ < kDone && Ready(step_) && !(drag && !drag->DragLearned()) && !pinShown && !(pause && pause->IsOpen());
  engine::GameObject* panel = panel_.get();
  if (!panel) return;
  if (panel->activeSelf() != show) panel->SetActive(show);
  if (show && engine::Screen::width() != laidOutWidth_) {
    laidOutWidth_ = engine::Screen::width();
    const bool wide = engine::screen_layout::ScreenUnits().x >= 1100;
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -(wide ? kTopWide : kTopUpright)});
  }
  if (show && shownStep_ != step_ && text_) {
    shownStep_ = step_;
    text_->SetText(kTexts[step_]);
  }
}

}  // namespace frostpick
