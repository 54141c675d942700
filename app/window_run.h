#pragma once
#include <functional>

#include "app/command_line.h"
#include "app/run_summary.h"

namespace engine {
class SceneManager;
}

namespace frostpick {

// Opens the window and runs the world's frames in it until the game quits (the close button, a frame or
// game-time limit), writing --screenshot from the last frame, then fills the summary and returns the exit
// code. When no window can be opened it logs one line, sets `noDisplay` and returns without running.
// `addScenes`, when given, registers scenes built in code (a tool's) before the start-up scene loads.
int RunWindowed(const Options& options, RunSummary& summary, bool& noDisplay,
                const std::function<void(engine::SceneManager&)>& addScenes = {});

}  // namespace frostpick
