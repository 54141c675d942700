/*
 * Looks once, in the first late update, at what the fridge on the same object made while the
 * player was away, and shows a panel if that is worth reporting. Closing the panel sets an end
 * time, and until it passes each late update overwrites the camera framing's goal with a point in
 * front of the fridge. The panel only reports the credit; no stock changes hands here.
 */
#include "game/gamestate/screens/welcome_back_panel.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_mesh_label.h"
#include "game/buildings/fridge_building.h"
#include "game/feel/ui_build.h"
#include "game/world/camera/play_area_framing.h"

namespace frostpick {
namespace {
constexpr int kSortingOrder = 30;  // over the HUD and the hints, under the pause screen
constexpr engine::Color kBox{0.07f, 0.1f, 0.18f, 0.96f};
constexpr engine::Color kGold{1, 0.88f, 0.45f, 1};
// Where the player steps in: the fridge's front stands 2.6 units before it.
constexpr engine::Vector3 kFront{0, 0, -2.6f};
}  // namespace

void WelcomeBackPanel::Reflect(engine::Fields<WelcomeBackPanel>& f) {
  f.Field("minimumAwaySeconds", &WelcomeBackPanel::minimumAwaySeconds).Field("leadSeconds", &WelcomeBackPanel::leadSeconds);
}

// Each unit is rounded down: 7500 s is 125 minutes and reads "2 h 5 min". Hours run up to 48, so
// the days branch starts at 2 and needs no singular; 50 hours reads "2 days". A negative time
// reads "0 s".
std::string WelcomeBackPanel::AwayText(int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds < 0 ? 0 : seconds) + " s";
  const int64_t minutes = seconds / 60;
  if (minutes < 60) return std::to_string(minutes) + " min";
  if (minutes < 48 * 60) return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
  return std::to_string(minutes / (24 * 60)) + " days";
}

void WelcomeBackPanel::Start() { fridge_.Reset(GetComponent<FridgeBuilding>()); }

// There is no panel object until the first ShowAway, hence the null test before asking whether it
// is active.
bool WelcomeBackPanel::Showing() const { return panel_ && panel_->activeSelf(); }

// The saved game is loaded in the play scene's first frame, after every start: the credit is looked at
// once, at the end of that frame.
void WelcomeBackPanel::LateUpdate() {
  if (!checked_) {
    // Set whatever the test below finds, so a fridge completed later in the session does not bring
    // the panel up through this check.
    checked_ = true;
    if (const FridgeBuilding* f = fridge_.get(); f && f->Complete() && f->AwayCredit() > 0 && f->AwaySeconds() >= minimumAwaySeconds)
      ShowAway(f->AwayCredit(), f->AwaySeconds());
  }
  // A negative end time means that no camera lead is running.
  if (leadUntil_ < 0 || !fridge_) return;
  if (engine::Time::timeAsDouble() > leadUntil_) {
    leadUntil_ = -1;
    return;
  }
  // After the goal framing's own choice of the frame: the fridge wins for a few seconds.
  if (auto* framing = engine::FindObjectOfType<PlayAreaFraming>()) framing->goal = fridge_->transform().TransformPoint(kFront);
}

void WelcomeBackPanel::ShowAway(int32_t credit, int64_t seconds) {
  // The widgets are built on the first showing, so a session without a credit creates no canvas;
  // closing hides them and keeps them.
  if (!panel_) {
    using UiBuild::Place;
    engine::GameObject& canvas = UiBuild::Canvas("WelcomeBackCanvas", transform(), kSortingOrder);
    engine::Image& box = UiBuild::Image("WelcomeBack", canvas.transform(),
                                        {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -170}, .size = {560, 250}}, kBox);
    panel_ = &box.gameObject();
    UiBuild::Label("Heading", box.transform(), {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -18}, .size = {520, 50}},
                   "WELCOME BACK", 40, kGold);
    UiBuild::Label("Away", box.transform(), {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -74}, .size = {520, 40}},
                   "You were away " + AwayText(seconds), 26);
    UiBuild::Label("Made", box.transform(), {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -112}, .size = {520, 40}},
                   "Your fridge made " + std::to_string(credit) + " ice blocks", 26);
    collect_ = &UiBuild::Button("Collect", box.transform(),
                                {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 18}, .size = {260, 64}}, "COLLECT", 30);
    collect_->onClick.Add([ref = engine::Ref<WelcomeBackPanel>(this)] {
      if (ref) ref->Collect();
    });
  }
  panel_->SetActive(true);
}

void WelcomeBackPanel::Collect() {
  if (!Showing()) return;
  panel_->SetActive(false);
  // The lead is stored as an end time, not a countdown: closed at 100 s with leadSeconds 4, it
  // holds the goal until the clock passes 104.
  leadUntil_ = engine::Time::timeAsDouble() + leadSeconds;
}

}  // namespace frostpick
