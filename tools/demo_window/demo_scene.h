#pragma once
// A scene built in code, for checking the window and the renderer without the game's content: a lit
// ground with shadows, a few boxes (one see-through), drifting particles, a label over the ice block and
// a screen-space title panel. It is made of ordinary engine components, so what the window shows of it
// comes through the same scene extraction as any game scene.
#include <string_view>

namespace engine {
class SceneManager;
}

namespace frostpick {

struct DemoScene {
  static constexpr std::string_view kName = "Demo";
  // The title panel's rectangle in pixels from the top-left corner of the frame (tests look for text there).
  static constexpr int kTitleLeft = 20, kTitleTop = 20, kTitleWidth = 440, kTitleHeight = 96;

  // Makes the scene loadable as kName.
  static void Register(engine::SceneManager& scenes);
};

}  // namespace frostpick
