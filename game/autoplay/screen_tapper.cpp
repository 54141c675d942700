/*
 * Drives the menus by pressing a pointer where a player would. Each frame, BeforeFrame first lifts
 * a press left from the previous call, then asks TapPoint for a target and counts wait_ down to
 * the next press. TapPoint picks the target by which screen component is enabled, and ButtonMiddle
 * turns a button into screen pixels. Without a target the countdown is dropped, so the next screen
 * gets the full look time.
 */
#include "game/autoplay/screen_tapper.h"

#include <optional>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/input/pointer_device.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/gamestate/screens/game_end_controller.h"
#include "game/gamestate/screens/level_select_controller.h"
#include "game/gamestate/screens/main_menu_buttons.h"
#include "game/gamestate/screens/main_menu_controller.h"

namespace frostpick::Autoplay {

namespace {
template <class T>
T* Showing() {
  T* c = engine::FindObjectOfType<T>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

std::optional<engine::Vector2> ScreenTapper::ButtonMiddle(const engine::Button* button) {
  if (!button || !button->IsInteractable()) return std::nullopt;
  const auto* rect = button->GetComponent<engine::RectTransform>();
  const auto* canvas = button->gameObject().GetComponentInParent<engine::Canvas>();
  if (!rect || !canvas) return std::nullopt;
  const engine::Canvas* root = canvas->rootCanvas();
  // Read right to left: the button's local space to world, world to the root canvas's local space,
  // then canvas to screen.
  const engine::Matrix4x4 toScreen = root->canvasToScreen() * glm::inverse(root->transform().localToWorldMatrix()) *
                                     rect->transform().localToWorldMatrix();
  const engine::Vector4 p = toScreen * engine::Vector4((rect->rectMin() + rect->rectMax()) * 0.5f, 0, 1);
  return engine::Vector2(p.x, p.y);
}

namespace {
std::optional<engine::Vector2> Middle(const engine::Button* button) { return ScreenTapper::ButtonMiddle(button); }

// The point to tap on the screen showing, if one shows: on the level select the closing card, else the
// next level's card; on the main menu its LEVELS button (the way a player sees every level); else the
// middle of the screen (the end screen, a menu without buttons).
std::optional<engine::Vector2> TapPoint() {
  const engine::Vector2 middle(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  if (const LevelSelectController* select = Showing<LevelSelectController>()) {
    if (engine::Button* closing = select->ClosingCardButton()) return Middle(closing);
    const auto& cards = select->Cards();
    // A negative level becomes a huge index here, so the bounds check turns it down too.
    const auto next = static_cast<size_t>(select->NextLevel());
    return next < cards.size() ? Middle(cards[next].button.get()) : std::nullopt;
  }
  // A LEVELS button that can't be pressed gives no point; it does not fall through to the middle.
  if (const MainMenuButtons* buttons = Showing<MainMenuButtons>()) return Middle(buttons->LevelsButton());
  if (Showing<MainMenuController>() || Showing<GameEndController>()) return middle;
  return std::nullopt;
}
}  // namespace

bool ScreenTapper::BeforeFrame() {
  // Comes before the early return below, or a screen that closed on the press would leave the
  // pointer held down.
  if (pressed_) {
    pointer_.Release(point_);
    pressed_ = false;
  }
  const std::optional<engine::Vector2> at = TapPoint();
  if (!at) {
    onScreen_ = false;
    return false;
  }
  if (!onScreen_) {
    onScreen_ = true;
    wait_ = settings_.lookFrames;
  }
  // With lookFrames 45 the first call leaves 44 and the 45th reaches 0 and presses.
  if (--wait_ > 0) return true;
  point_ = *at;
  pointer_.Press(point_);
  pressed_ = true;
  ++taps_;
  wait_ = settings_.retryFrames;
  return true;
}

}  // namespace frostpick::Autoplay
