/*
 * Fades and slides a menu between hidden and shown. Show and Hide both go through TweenTo, which
 * stops the running tweens, records the new state, switches the buttons and starts one alpha and
 * one height tween under a shared tag. Awake has to record the rest height first, because each
 * later target height is computed from it.
 */
#include "game/buildings/game_context_menu.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_button.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/buildings/ngui_button_click_reporter.h"
#include "game/core/enabled_list.h"

namespace frostpick {

void GameContextMenu::OnEnable() { Helpers::EnabledList<GameContextMenu>::Enter(*this); }
void GameContextMenu::OnDisable() { Helpers::EnabledList<GameContextMenu>::Leave(*this); }

const std::vector<GameContextMenu*>& GameContextMenu::Enabled() { return Helpers::EnabledList<GameContextMenu>::Items(); }

void GameContextMenu::Awake() {
  if (engine::UIPanel* panel = Panel()) panel->SetAlpha(0);
  else engine::Log::Error("Context menu '" + gameObject().name() + "' has no UIPanel on its object");
  originalY_ = transform().position().y;
  if (auto* close = GetComponentInChildren<CloseContextMenuButton>()) {
    // The menu is passed as owner, so the lambda's bare this is not called once the menu is
    // destroyed.
    if (auto* button = close->GetComponent<engine::UIButton>())
      NGUIButtonClickReporter::Sub(*button, [this] { OnCloseButtonPress(); }, this);
    else
      engine::Log::Warning("Close button '" + close->gameObject().name() + "' of context menu '" +
                           gameObject().name() + "' has no UIButton");
  }
}

void GameContextMenu::Start() {
  // Created hidden: nothing of it may be pressed until it is shown (unless it was shown already).
  if (!shown_) SetButtonsTakePointer(false);
}

engine::Vector3 GameContextMenu::ScreenPointOf(const engine::Component& part) {
  const auto* widget = part.GetComponent<engine::UIWidget>();
  const engine::UIPanel* panel = widget ? widget->panel() : nullptr;
  if (panel && panel->space == engine::UISpace::Screen) {
    // The widget's own origin is carried through its screen matrix; z is set to 1 so that callers
    // read it as in front of the camera.
    const engine::Vector4 at = widget->ScreenMatrix() * engine::Vector4(0, 0, 0, 1);
    return {at.x, at.y, 1};
  }
  const engine::Camera* camera = engine::Camera::main();
  // With no main camera, z is -1, which reads as behind the camera.
  return camera ? camera->WorldToScreenPoint(part.transform().position()) : engine::Vector3(0, 0, -1);
}

engine::UIPanel* GameContextMenu::Panel() const { return GetComponent<engine::UIPanel>(); }

const std::string& GameContextMenu::TweenId() const {
  tweenId_.assign(gameObject().name()).append("-contextMenu");
  return tweenId_;
}

void GameContextMenu::Show() {
  TweenTo(1);
  OnShow();
}

void GameContextMenu::Hide() {
  TweenTo(0);
  OnHide();
}

void GameContextMenu::TweenTo(float target) {
  const std::string& id = TweenId();
  // One kill by tag stops both alpha and height, so the new tweens start from the current values
  // without competing with old ones.
  engine::Tweens::Kill(id);
  // The state flips when the tween starts, not when it ends: buttons respond during the fade-in
  // and stop at once on hiding.
  shown_ = target > 0;
  SetButtonsTakePointer(shown_);
  if (engine::UIPanel* panel = Panel()) engine::Tween::FadeTo(*panel, target, kTweenSeconds).SetId(id);
  // With a rest height of 2.0, target 1 gives 2.0, 0.5 gives 1.95 and 0 gives 1.9.
  const float y = originalY_ - kHiddenDrop + kHiddenDrop * std::clamp(target, 0.0f, 1.0f);
  engine::Tween::MoveY(transform(), y, kTweenSeconds).SetId(id);
}

void GameContextMenu::SetButtonsTakePointer(bool take) {
  // Collected afresh on each call, so buttons added or removed since the last one are accounted
  // for.
  buttons_.clear();
  gameObject().AppendComponentsInChildren<engine::UIButton>(buttons_);
  for (engine::UIButton* button : buttons_) button->SetEnabled(take);
}

}  // namespace frostpick
