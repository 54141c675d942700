// frostpick_demo: the built-in "Demo" scene in a window, for checking the window, the renderer and the
// scene extraction apart from the game's content (e2e_window_screenshot). Takes the game's options;
// the scene is always "Demo", and without a display there is nothing to check, so no headless run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/product_names.h"
#include "app/run_summary.h"
#include "app/window_run.h"
#include "engine/core/scene_manager.h"
#include "tools/demo_window/demo_scene.h"

int main(int argc, char** argv) {
  engine::SetProductNames(frostpick::GameProductNames());
  std::vector<std::string> args(argv + 1, argv + argc);
  frostpick::ParseResult parsed = frostpick::ParseCommandLine(args);
  if (!parsed.options || parsed.options->headless || !parsed.options->scene.empty() || parsed.options->saves) {
    const std::string why = parsed.options ? "--headless, --scene and saves are not for the demo" : parsed.error;
    std::fprintf(stderr, "frostpick_demo: %s\n%s", why.c_str(), frostpick::Usage().c_str());
    return 2;
  }
  frostpick::Options options = *parsed.options;
  if (options.help) {
    std::fputs(frostpick::Usage().c_str(), stdout);
    return 0;
  }
  options.scene = frostpick::DemoScene::kName;
  options.seed = frostpick::ChooseSeed(options);
  frostpick::RunSummary summary;
  bool noDisplay = false;
  const int code = frostpick::RunWindowed(options, summary, noDisplay,
                                          [](engine::SceneManager& scenes) { frostpick::DemoScene::Register(scenes); });
  if (noDisplay) {
    std::fputs("frostpick_demo: no display to show the scene on\n", stderr);
    return 1;
  }
  std::printf("%s\n", summary.ToJsonLine().c_str());
  return code;
}
