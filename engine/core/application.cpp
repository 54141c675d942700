/*
 * Forwards application and screen queries to World::Current(), looking it up on each call, so
 * nothing is stored here and values follow whichever world is current. Except for isPlaying, the
 * calls go to the current world without asking whether there is one.
 */
#include "engine/core/application.h"

#include "engine/core/world.h"

namespace engine {

void Application::Quit() { World::Current().RequestQuit(); }
// Stays true from the request through the actual quit, whereas isPlaying turns false only once the
// world has quit; in between both are true.
bool Application::isQuitting() { return World::Current().quitRequested() || World::Current().hasQuit(); }
void Application::Pause(bool paused) { World::Current().SetPaused(paused); }
bool Application::isPaused() { return World::Current().paused(); }
int Application::targetFrameRate() { return World::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
// HasCurrent goes first so that Current() is not reached without a world.
bool Application::isPlaying() { return World::HasCurrent() && !World::Current().hasQuit(); }
const std::string& Application::persistentDataPath() { return World::Current().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { World::Current().persistentDataPath = std::move(path); }

int Screen::width() { return World::Current().screenWidth; }
int Screen::height() { return World::Current().screenHeight; }
float Screen::dpi() { return World::Current().screenDpi; }
int Screen::refreshRate() { return World::Current().refreshRate; }
void Screen::SetSize(int width, int height) {
  World::Current().screenWidth = width;
  World::Current().screenHeight = height;
}
Screen::Insets Screen::safeAreaInsets() {
  const World& w = World::Current();
  return {w.safeInsetLeft, w.safeInsetBottom, w.safeInsetRight, w.safeInsetTop};
}
// NaN fails the first comparison and infinity the second, so both become 0, as does -5; 44 is
// kept.
void Screen::SetSafeAreaInsets(const Insets& insets) {
  World& w = World::Current();
  // A negative or non-finite inset reads as none: it could only push the layout off the screen.
  auto clean = [](float v) { return v > 0 && v < 1e6f ? v : 0.0f; };
  w.safeInsetLeft = clean(insets.left);
  w.safeInsetBottom = clean(insets.bottom);
  w.safeInsetRight = clean(insets.right);
  w.safeInsetTop = clean(insets.top);
}

}  // namespace engine
