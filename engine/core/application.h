#pragma once
#include <string>

namespace engine {

// The current world's application state: pause and quit go through here so every behaviour hears them.
class Application {
 public:
  // Asks the world to quit at the end of this frame (at once outside a frame). Behaviours get
  // OnApplicationQuit before teardown.
  static void Quit();
  static bool isQuitting();
  // The platform's pause and resume (the window losing focus, Escape, a phone going to background).
  static void Pause(bool paused);
  static bool isPaused();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool isPlaying();
  // Where the preferences store and other per-player files live.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static int refreshRate();
  static void SetSize(int width, int height);

  // How far in from each edge, in pixels, the device covers or rounds the screen (a notch, a home
  // bar, rounded corners). The platform reports it; 0 all round where it has none.
  struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  static Insets safeAreaInsets();
  static void SetSafeAreaInsets(const Insets& insets);
};

}  // namespace engine
