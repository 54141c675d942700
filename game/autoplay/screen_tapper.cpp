/*
 * Gets past the menu and end screens by counting frames while one is showing and pressing the
 * screen's centre when the count runs out, with the release in the next call.
 */
#include "game/autoplay/screen_tapper.h"

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/input/pointer_device.h"
#include "game/gamestate/screens/game_end_controller.h"
#include "game/gamestate/screens/main_menu_controller.h"

namespace frostpick::Autoplay {

namespace {
template <class T>
bool Showing() {
  const T* c = engine::FindObjectOfType<T>();
  return c && c->enabled();
}
}  // namespace

bool ScreenTapper::BeforeFrame() {
  if (pressed_) {
    pointer_.Release(point_);
    pressed_ = false;
  }
  const bool showing = Showing<MainMenuController>() || Showing<GameEndController>();
  if (!showing) {
    onScreen_ = false;
    return false;
  }
  if (!onScreen_) {
    onScreen_ = true;
    wait_ = settings_.lookFrames;
  }
  // With 45 look frames the press comes on the 45th call, then every 90 calls while a screen
  // stays.
  if (--wait_ > 0) return true;
  point_ = engine::Vector2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  pointer_.Press(point_);
  pressed_ = true;
  ++taps_;
  wait_ = settings_.retryFrames;
  return true;
}

}  // namespace frostpick::Autoplay
